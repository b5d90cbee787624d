#include "network_form.h"

#include <QDir>

#include "common/output_names.h"
#include "local_path.h"

namespace brenn {

QStringList NetworkOutputs::guarded(bool filter_mode) const {
    QStringList files{report, link, annotation};
    if (filter_mode)
        files << new_rdf << new_fasta;
    return files;
}

QStringList NetworkOutputs::replaced(bool filter_mode) const {
    if (filter_mode)
        return {report, annotation, new_rdf, new_fasta};
    return {report, link, annotation};
}

NetworkOutputs network_outputs(const NetworkForm& form) {
    const bool filter_mode = form.filter_mode();
    const NetworkOutputNames names =
        network_output_names(to_local_path(form.output_folder), filter_mode);
    auto native = [](const std::string& path) {
        return QDir::toNativeSeparators(from_local_path(path));
    };
    NetworkOutputs out{native(names.report), native(names.link), native(names.annotation), {}, {}};
    if (filter_mode) {
        out.new_rdf = native(new_rdf_path_of(names.report));
        out.new_fasta = native(new_fasta_path_of(names.report));
    }
    return out;
}

}  // namespace brenn
