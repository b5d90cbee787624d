#pragma once

#include <QString>

#include "jobs/plink_params.h"
#include "plink_options.h"

namespace brenn {

// What the user filled in for one PLINK run: the shared ISOGG and annotation rows, the PLINK
// panel with its defaults applied, the RDF file chosen at Submit and the "More options…"
// dialog's values. The panel copies itself into one of these once; the job copies it in turn
// and never looks at the window again. Paths are as the window shows them; the job turns them
// into the file system's encoding and derives the reports' base and the FASTA file from the
// RDF path by the command line's rules.
struct PlinkForm {
    QString isogg;
    QString genotypes;  // the PED row: a PED file, the .bed file of a binary trio, or a VCF/BCF
    QString map;        // the MAP row: the MAP or .bim file (ignored for a VCF/BCF)
    QString rdf;        // where the RDF file goes
    double missing_rate = kDefaultMissingRate;  // in male samples
    bool infer_sex = false;                     // "Analyze Samples Without Gender Annotation"
    double female_threshold = kDefaultFemaleThreshold;
    double female_call_rate = kNoFemaleCallRateLimit;  // "Data With Female Samples" unchecked
    bool annotation_enabled = false;
    QString annotation;
    PlinkOptions options;
};

}  // namespace brenn
