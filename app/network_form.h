#pragma once

#include <QString>
#include <QStringList>

namespace brenn {

// What the user filled in for one NETWORK run: the shared ISOGG and annotation rows, the
// NETWORK panel and the output folder chosen at Submit. The panel copies itself into one of
// these once; the job copies it in turn. Paths are as the window shows them.
struct NetworkForm {
    QString fdi;
    QString isogg;
    QString sta;          // filter mode: the network program's statistics file
    QString rdf;          // filter mode: the RDF file the network was built from
    bool filter = false;  // "Filter Recurrent Mutations And Generate New RDF File"
    bool annotation_enabled = false;
    QString annotation;
    QString output_folder;
    QString run_log;             // empty: Brenn.log in the folder the window started in
    QStringList known_run_logs;  // the other run logs the window remembers

    // Filter mode names the outputs "brenn_Filter_…" and writes a new RDF and FASTA file;
    // it needs the STA file as well as the box.
    bool filter_mode() const { return filter && !sta.isEmpty(); }
};

// The NETWORK run's files in the output folder, joined with the platform's own separator.
struct NetworkOutputs {
    QString report;
    QString link;
    QString annotation;
    QString new_rdf;    // filter mode only
    QString new_fasta;  // filter mode only: the name the job writes its FASTA file under

    // Files whose presence makes the window ask before a run.
    QStringList guarded(bool filter_mode) const;
    // Files removed when the user agrees to replace them. In filter mode the job writes no
    // link workbook, so an old one is left alone.
    QStringList replaced(bool filter_mode) const;
};

// The files the run of `form` writes, named by the engine's rules (shared with the command
// line).
NetworkOutputs network_outputs(const NetworkForm& form);

}  // namespace brenn
