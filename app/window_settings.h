#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace brenn {

// What the window keeps between sessions, in the user's QSettings file of Brenn (an INI file,
// ~/.config/Brenn/Brenn.ini on Linux): the folder the last file dialog ended in, the shared
// ISOGG and annotation files, and which run log belongs to which data set (RunLogMemory).
// Every part of the window opens its settings through window_settings(), so that tests can
// point the one location at a temporary folder (QSettings::setPath for the INI format).
std::unique_ptr<QSettings> window_settings();

// The run log of each data set, remembered across sessions: the PLINK job writes a run log
// with each RDF file, the network program knows the SNPs only by the short names of that
// RDF file, so a NETWORK run must read the run log of the RDF its FDI or STA file was built
// from, whatever folder the window started in and whatever PLINK ran since. The memory holds
// the pairs (RDF, run log) of the PLINK runs and (FDI or STA, RDF) of the network builds,
// newest first, a few hundred at most; it reads no file.
class RunLogMemory {
  public:
    // A PLINK run wrote `rdf` and `run_log` (or a filter run wrote `rdf`, whose short names
    // `run_log` still maps).
    static void remember_rdf(const QString& rdf, const QString& run_log);
    // A network build made `fdi` and `sta` from `rdf`.
    static void remember_build(const QString& fdi, const QString& sta, const QString& rdf);

    // The run log written with `rdf`; empty when no PLINK run is remembered for it.
    static QString run_log_of_rdf(const QString& rdf);
    // The run log of the RDF a network file (FDI or STA) was built from; empty when unknown.
    static QString run_log_of_network_file(const QString& network_file);
    // The RDF file a PLINK run wrote `run_log` with (the newest such run); empty when none.
    static QString rdf_of_run_log(const QString& run_log);
    // The run log of the last PLINK run; empty before the first.
    static QString last_run_log();
    // Every remembered run log that still exists, newest first, each once.
    static QStringList known_run_logs();
};

}  // namespace brenn
