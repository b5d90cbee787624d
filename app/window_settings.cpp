#include "window_settings.h"

#include <QDir>
#include <QFileInfo>

namespace brenn {

namespace {

constexpr int kMostPairs = 200;  // older pairs are forgotten

// Paths are kept whole and with '/' so that one file is one key whatever the user typed.
QString key_of(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// One list of pairs under `group`, newest first: the first pair of a key is the one that holds.
struct Pairs {
    QStringList keys, values;
};

Pairs read_pairs(QSettings& settings, const QString& group) {
    Pairs pairs;
    const int n = settings.beginReadArray(group);
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        pairs.keys << settings.value(QStringLiteral("key")).toString();
        pairs.values << settings.value(QStringLiteral("value")).toString();
    }
    settings.endArray();
    return pairs;
}

void add_pair(const QString& group, const QString& key, const QString& value) {
    if (key.isEmpty() || value.isEmpty())
        return;
    const auto settings = window_settings();
    Pairs old = read_pairs(*settings, group);
    Pairs pairs{{key}, {value}};
    for (qsizetype i = 0; i < old.keys.size() && pairs.keys.size() < kMostPairs; ++i)
        if (old.keys[i] != key) {
            pairs.keys << old.keys[i];
            pairs.values << old.values[i];
        }
    settings->beginWriteArray(group, static_cast<int>(pairs.keys.size()));
    for (qsizetype i = 0; i < pairs.keys.size(); ++i) {
        settings->setArrayIndex(static_cast<int>(i));
        settings->setValue(QStringLiteral("key"), pairs.keys[i]);
        settings->setValue(QStringLiteral("value"), pairs.values[i]);
    }
    settings->endArray();
}

QString value_of(const QString& group, const QString& key) {
    if (key.isEmpty())
        return {};
    const auto settings = window_settings();
    const Pairs pairs = read_pairs(*settings, group);
    const qsizetype at = pairs.keys.indexOf(key);
    return at < 0 ? QString() : pairs.values[at];
}

const QString kPlinkRuns = QStringLiteral("RunLogs/plinkRuns");   // RDF -> run log
const QString kBuilds = QStringLiteral("RunLogs/networkBuilds");  // FDI or STA -> RDF

}  // namespace

std::unique_ptr<QSettings> window_settings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Brenn"), QStringLiteral("Brenn"));
}

void RunLogMemory::remember_rdf(const QString& rdf, const QString& run_log) {
    add_pair(kPlinkRuns, key_of(rdf), key_of(run_log));
}

void RunLogMemory::remember_build(const QString& fdi, const QString& sta, const QString& rdf) {
    add_pair(kBuilds, key_of(fdi), key_of(rdf));
    add_pair(kBuilds, key_of(sta), key_of(rdf));
}

QString RunLogMemory::run_log_of_rdf(const QString& rdf) {
    return value_of(kPlinkRuns, key_of(rdf));
}

QString RunLogMemory::run_log_of_network_file(const QString& network_file) {
    return run_log_of_rdf(value_of(kBuilds, key_of(network_file)));
}

QString RunLogMemory::rdf_of_run_log(const QString& run_log) {
    const auto settings = window_settings();
    const Pairs pairs = read_pairs(*settings, kPlinkRuns);
    const qsizetype at = pairs.values.indexOf(key_of(run_log));
    return at < 0 ? QString() : pairs.keys[at];
}

QString RunLogMemory::last_run_log() {
    const auto settings = window_settings();
    const Pairs pairs = read_pairs(*settings, kPlinkRuns);
    return pairs.values.isEmpty() ? QString() : pairs.values.front();
}

QStringList RunLogMemory::known_run_logs() {
    const auto settings = window_settings();
    QStringList logs;
    for (const QString& log : read_pairs(*settings, kPlinkRuns).values)
        if (!logs.contains(log) && QFileInfo::exists(log))
            logs << log;
    return logs;
}

}  // namespace brenn
