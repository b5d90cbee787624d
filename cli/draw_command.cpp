#include "draw_command.h"

#include <iostream>

#include "job_report.h"
#include "option_reader.h"
#include "picture_style_options.h"
#include "terminal_job.h"

namespace brenn::cli {

Parsed<DrawParams> parse_draw(const Arguments& args) {
    OptionSet set{
        {"--fdi", "--out-dir", "--groups", "--haplotypes", "--color-by", "--run-log", "--isogg"},
        {}};
    set.add(picture_style_option_set());
    OptionReader options("draw");
    if (!options.read(args, 1, set))
        return Parsed<DrawParams>::usage_error(options.error());
    if (options.wants_help())
        return Parsed<DrawParams>::help();
    DrawParams p;
    if (!options.require("--fdi", p.fdi_path) || !options.require("--out-dir", p.out_dir))
        return Parsed<DrawParams>::usage_error(options.error());
    p.groups_path = options.value("--groups");
    p.haplotypes_path = options.value("--haplotypes");
    draw::PictureOptions& picture = p.picture_options;
    if (options.has("--run-log") != options.has("--isogg"))
        return Parsed<DrawParams>::usage_error(
            (options.fail("--run-log and --isogg label the links together; give both"),
             options.error()));
    picture.run_log_file = options.value("--run-log");
    picture.isogg_file = options.value("--isogg");
    if (options.has("--color-by")) {
        const std::string& by = options.value("--color-by");
        if (by != "group" && by != "supergroup")
            return Parsed<DrawParams>::usage_error(
                (options.fail("--color-by: expected group or supergroup, got '" + by + "'"),
                 options.error()));
        if (p.groups_path.empty())
            return Parsed<DrawParams>::usage_error(
                (options.fail("--color-by " + by + " needs --groups"), options.error()));
        picture.colour_by = by == "group" ? draw::ColourBy::Group : draw::ColourBy::Supergroup;
    }
    if (!read_picture_style(options, picture))
        return Parsed<DrawParams>::usage_error(options.error());
    return Parsed<DrawParams>::run(std::move(p));
}

int run_draw(const DrawParams& params, const Arguments&) {
    DrawSummary s;
    const JobStatus status =
        run_on_terminal([&](JobControl* control) { return brenn::run_draw(params, &s, control); });
    if (!status.succeeded())
        return report_failure(status);
    std::cout << "Diagram: " << s.taxa << " haplotypes, " << s.medians << " median vectors, "
              << s.links << " links\n";
    if (!s.picture.colour_heading.empty())
        std::cout << "Picture: " << s.picture.colour_heading << " " << s.picture.groups
                  << " in the legend\n";
    std::cout << "Files written:\n";
    for (const std::string& f : s.files_written)
        std::cout << "  " << f << "\n";
    return kExitSuccess;
}

std::string draw_help() {
    return "Usage: brenn draw --fdi FILE --out-dir DIR [OPTIONS]\n"
           "\n"
           "Draws a diagram file (an FDI that build-network or the network program wrote, or\n"
           "one saved from the window) at its own coordinates into DIR/STEM.svg and STEM.png.\n"
           "\n"
           "  --fdi FILE                     the diagram\n"
           "  --out-dir DIR                  output folder, created when missing\n"
           "  --groups FILE                  SAMPLE_ID GROUP [SUPERGROUP] lines: pies by group\n"
           "                                 (each taxon's men from --haplotypes); without it\n"
           "                                 the pies keep the diagram's own colours\n"
           "  --haplotypes FILE              build-network's STEM_haplotypes.tsv (default: the\n"
           "                                 one beside the FDI)\n"
           "  --color-by group|supergroup    colour by the groups or their second level\n"
           "  --run-log FILE --isogg FILE    name the ISOGG haplogroups on the links\n" +
           picture_style_help();
}

}  // namespace brenn::cli
