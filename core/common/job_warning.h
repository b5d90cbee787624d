#pragma once

// A finding about the input that does not stop a job but would likely make its result
// useless: samples without sex code that nobody classified, SNPs of other chromosomes, an
// ISOGG table of another genome build, short names the network program cannot tell apart,
// an STA or FDI file of another run. A warning never changes an output file or the exit
// status; it travels in the job's summary to the shell, which shows it with the fix in its
// own words (an option on the command line, a check box in the window).

#include <string>
#include <vector>

namespace brenn {

struct JobWarning {
    // What was checked, so that callers and tests can tell warnings apart without parsing.
    enum class Check {
        SexCodes,          // samples without sex code, none inferred
        NoHaplotypeSnps,   // no SNP was kept, and which filters took them
        NonYChromosomes,   // MAP lines of other chromosomes than Y
        IsoggBuild,        // few Y SNP positions in the ISOGG table
        IsoggLayout,       // the ISOGG table's lines do not split at ";"
        ShortNameClash,    // haplotype SNPs with equal short names, renamed
        RepeatedSampleId,  // sample IDs that stand twice: two RDF records of one name
        PositionText,      // MAP positions that are not whole numbers
        EmptyRunLog,       // the run log holds no SNP
        RunLogClash,       // the run log gives several SNPs one short name
        StaNames,          // STA characters the run log does not know
        FdiNames,          // FDI mutation names the run log does not know
        StaRdfNames,       // STA character names that are no columns of the RDF file
        HaplogroupTable,   // the haplogroup table's lines or positions do not fit the data
        GroupsSamples,     // a groups file that names few of the RDF file's samples
        CallsSamples,      // a haplogroup calls file that names few of the RDF file's samples
    };
    // The option that removes the cause, when there is one.
    enum class Fix { None, InferSex, YOnly };

    Check check;
    std::string cause;  // what was found, with counts, e.g. "3 of 5 samples have no sex code"
    Fix fix = Fix::None;
};

using JobWarnings = std::vector<JobWarning>;

// Who reads the warning: the command line names options, the window its controls.
enum class Shell { CommandLine, Window };

// "use --infer-sex", "check 'Analyze Samples Without Gender Annotation'"; empty for Fix::None.
std::string fix_advice(JobWarning::Fix fix, Shell shell);

// The cause followed by ": " and the advice, when there is one; the command line prints it
// after "warning: ".
std::string warning_text(const JobWarning& warning, Shell shell);

}  // namespace brenn
