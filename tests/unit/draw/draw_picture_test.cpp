// The network picture: groups files, pies, layout, the SVG checked by real readers (xmllint,
// rsvg-convert) and read back, and the PNG.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

#include "draw/layout.h"
#include "draw/link_labels.h"
#include "draw/network_picture.h"
#include "draw/picture_index.h"
#include "draw/raster_files.h"
#include "draw/sample_groups.h"
#include "draw/svg_picture.h"
#include "draw/taxon_pies.h"
#include "support/demo_network.h"
#include "support/status_kind.h"
#include "support/temp_dir.h"

using namespace brenn;
using namespace brenn::draw;

namespace {

struct GroupsCase {
    const char* text;
    std::size_t error_line;  // 0: reads
    std::size_t samples;
};

TEST(SampleGroups, ReadsPairsAndNamesTheBadLine) {
    const GroupsCase cases[] = {
        {"A YRI\nB\tCEU\r\n\n  C   CHB  \n", 0, 3},
        {"\xEF\xBB\xBF"
         "A YRI\nA YRI\n",
         0, 1},                            // same pair twice: taken once
        {"A YRI\nB\n", 2, 0},              // one field
        {"A YRI\n\nB CEU extra\n", 3, 0},  // three fields
        {"A YRI\nA CEU\n", 2, 0},          // two groups for one man
    };
    for (const GroupsCase& c : cases) {
        SCOPED_TRACE(c.text);
        SampleGroups groups;
        const JobStatus status = parse_sample_groups(c.text, "groups.txt", groups);
        if (c.error_line == 0) {
            ASSERT_TRUE(status.succeeded()) << status.message();
            EXPECT_EQ(groups.group_of.size(), c.samples);
        } else {
            EXPECT_EQ(status.kind, JobStatus::Kind::Malformed);
            EXPECT_EQ(status.file, "groups.txt");
            EXPECT_EQ(status.line, c.error_line);
        }
    }
}

TEST(SampleGroups, HaplogroupCallsGiveMajorHaplogroups) {
    SampleGroups groups;
    const JobStatus status = parse_haplogroup_calls(
        "sample\thaplogroup\tshort_name\nA\tR1b1a1b1a1a2c1\tR-L21\nB\tA00\tA-L1149\n"
        "C\tunassigned\t\n\nD\tE1b1a\tE-M2\nE\tBT\tBT-M42\n",
        "calls.txt", groups);
    ASSERT_TRUE(status.succeeded()) << status.message();
    EXPECT_EQ(groups.group_of.at("A"), "R");
    EXPECT_EQ(groups.group_of.at("B"), "A");
    EXPECT_FALSE(groups.group_of.contains("C"));  // unassigned: the grey slice
    EXPECT_EQ(groups.group_of.at("D"), "E");
    EXPECT_EQ(groups.group_of.at("E"), "BT");
    EXPECT_EQ(groups.ungrouped_label, "unassigned");

    const JobStatus bad = parse_haplogroup_calls("h\nA R1b\n", "calls.txt", groups);
    EXPECT_EQ(bad.kind, JobStatus::Kind::Malformed);
    EXPECT_EQ(bad.line, 2u);
}

// A calls file that calls one man twice is refused where the calls disagree: for the pies,
// when the two calls fall in different major haplogroups; for the labels, whenever they differ.
TEST(SampleGroups, ManCalledTwiceDifferentlyIsNamedAtHisSecondLine) {
    const std::string text = "h\nA\tR1b1\nB\tE1b\nA\tR1b1a\nB\tI1\n";
    SampleGroups groups;
    const JobStatus pies = parse_haplogroup_calls(text, "calls.txt", groups);
    EXPECT_EQ(pies.kind, JobStatus::Kind::Malformed);
    EXPECT_EQ(pies.message(), "calls.txt:5: sample B is in two groups (E and I)");

    std::map<std::string, std::string> call_of;
    const JobStatus labels = parse_called_haplogroups(text, "calls.txt", call_of);
    EXPECT_EQ(labels.kind, JobStatus::Kind::Malformed);
    EXPECT_EQ(labels.message(), "calls.txt:4: sample A has two calls (R1b1 and R1b1a)");

    // The same call twice is no fault.
    call_of.clear();
    ASSERT_TRUE(parse_called_haplogroups("h\nA\tR1b\nA\tR1b\n", "calls.txt", call_of).succeeded());
}

TEST(TaxonPies, CountsGroupsUngroupedMenAndUnknownSamples) {
    const mjn::Network n = demo_network();
    SampleGroups groups;
    ASSERT_TRUE(parse_sample_groups(demo_groups(n), "g", groups).succeeded());
    const TaxonPies pies = compose_pies(n, &groups);
    EXPECT_EQ(pies.unknown_samples, 2u);
    EXPECT_EQ(pies.groups, (std::vector<std::string>{"CEU", "CHB", "PEL", "YRI"}));
    std::size_t men = 0, sliced = pies.ungrouped_men;
    for (std::size_t g : pies.group_men)
        sliced += g;
    for (std::size_t t = 0; t < n.taxa.size(); ++t) {
        men += n.taxa[t].samples.size();
        std::size_t in_pie = 0;
        for (const Slice& s : pies.pies[t])
            in_pie += s.men;
        EXPECT_EQ(in_pie, n.taxa[t].samples.size());
        EXPECT_EQ(n.taxa[t].median, pies.pies[t].empty());
    }
    EXPECT_EQ(sliced, men);
    EXPECT_GT(pies.ungrouped_men, 0u);
}

}  // namespace

namespace {

// Runs a shell command; its exit status, with everything it wrote to stderr in `errors`.
int run(const std::string& command, const TempDir& dir, std::string& errors) {
    const std::string err = dir.file("stderr.txt");
    const int status = std::system((command + " 2>" + err).c_str());
    errors = read_file(err);
    return status;
}

struct DrawnText {
    double x, y, size;
    std::string anchor, cls, content;
};

// Every <text> element of a picture that draw_svg wrote.
std::vector<DrawnText> texts_of(const std::string& svg) {
    static const std::regex kText(
        "<text class=\"([^\"]*)\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" font-size=\"([0-9.]+)\""
        "( text-anchor=\"([a-z]+)\")?>([^<]*)</text>");
    std::vector<DrawnText> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kText);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        texts.push_back({std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                         m[6].matched ? m[6].str() : "start", m[1], m[7]});
    }
    return texts;
}

struct Drawn {
    mjn::Network network;
    Layout layout;
    TaxonPies pies;
    SvgPicture picture;
};

Drawn draw_demo(std::size_t observed, const std::vector<std::string>* labels = nullptr) {
    Drawn d{demo_network(observed), {}, {}, {}};
    SampleGroups groups;
    EXPECT_TRUE(parse_sample_groups(demo_groups(d.network), "g", groups).succeeded());
    EXPECT_TRUE(lay_out_network(d.network, d.layout).succeeded());
    d.pies = compose_pies(d.network, &groups);
    d.picture = draw_svg(
        {.network = &d.network, .layout = &d.layout, .pies = &d.pies, .link_labels = labels});
    return d;
}

// One small network on the stress layout's dense model, one of a few hundred taxa.
class DemoPicture : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DemoPicture, CirclesStayApartAndEverythingIsOnTheCanvas) {
    const Drawn d = draw_demo(GetParam());
    const PictureIndex index = index_picture(d.picture.svg);
    ASSERT_EQ(index.taxa.size(), d.network.taxa.size());
    EXPECT_EQ(index.links, d.network.links.size());
    EXPECT_EQ(index.width, d.picture.width);

    for (std::size_t i = 0; i < index.taxa.size(); ++i) {
        const PictureTaxon& a = index.taxa[i];
        EXPECT_EQ(a.name, d.network.taxa[i].name);
        EXPECT_EQ(a.median, d.network.taxa[i].median);
        EXPECT_GE(a.x - a.r, 0);
        EXPECT_GE(a.y - a.r, 0);
        EXPECT_LE(a.x + a.r, d.picture.width);
        EXPECT_LE(a.y + a.r, d.picture.height);
        for (std::size_t j = 0; j < i; ++j) {
            const PictureTaxon& b = index.taxa[j];
            const double overlap = a.r + b.r - std::hypot(a.x - b.x, a.y - b.y);
            EXPECT_LE(overlap, 0.1 * std::min(a.r, b.r)) << a.name << " and " << b.name;
        }
    }
    // Liberation Sans is narrower than half an em per character on average.
    for (const DrawnText& t : texts_of(d.picture.svg)) {
        const double w = 0.5 * t.size * static_cast<double>(t.content.size());
        const double left = t.anchor == "middle" ? t.x - w / 2 : t.x;
        EXPECT_GE(left, 0) << t.content;
        EXPECT_LE(left + w, d.picture.width) << t.content;
        EXPECT_GE(t.y - t.size, 0) << t.content;
        EXPECT_LE(t.y, d.picture.height) << t.content;
    }
    // The same network, the same picture.
    EXPECT_EQ(draw_demo(GetParam()).picture.svg, d.picture.svg);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoPicture, ::testing::Values(40, kLargeNetwork + 20));

TEST(NetworkPicture, RealReadersAcceptItAndTheLegendNamesEveryGroup) {
    const Drawn d = draw_demo(40);
    TempDir dir;
    const std::string svg = dir.write("demo.svg", d.picture.svg);
    std::string errors;
    EXPECT_EQ(run("xmllint --noout " + svg, dir, errors), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(run("rsvg-convert " + svg + " -o " + dir.file("rsvg.png"), dir, errors), 0);
    EXPECT_EQ(errors, "");

    std::vector<std::string> legend;
    for (const DrawnText& t : texts_of(d.picture.svg))
        if (t.cls == "legend")
            legend.push_back(t.content);
    std::vector<std::string> expected;
    for (std::size_t g = 0; g < d.pies.groups.size(); ++g)
        expected.push_back(d.pies.groups[g] + " " + std::to_string(d.pies.group_men[g]));
    expected.push_back("no group " + std::to_string(d.pies.ungrouped_men));
    EXPECT_EQ(legend, expected);

    // The mouse over a circle names its taxon; between circles, nothing.
    const PictureIndex index = index_picture(d.picture.svg);
    const PictureTaxon& first = index.taxa[0];
    const auto hit = index.taxon_at(first.x + first.r / 2, first.y);
    ASSERT_TRUE(hit);
    EXPECT_EQ(index.taxa[*hit].name, "H_1");
    EXPECT_EQ(index.taxa[*hit].frequency, std::to_string(d.network.taxa[0].frequency));
    EXPECT_EQ(index.taxa[*hit].groups, describe_pie(d.pies, 0));
    EXPECT_FALSE(index.taxon_at(-50, -50));
}

TEST(NetworkPicture, PngAndPdfFiles) {
    const Drawn d = draw_demo(12);
    TempDir dir;
    ASSERT_TRUE(
        write_png(d.picture.svg, d.picture.width, d.picture.height, dir.file("p.png")).succeeded());
    const std::string png = read_file(dir.file("p.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), static_cast<std::uint32_t>(std::ceil(d.picture.width * kPngScale)));
    EXPECT_EQ(be32(20), static_cast<std::uint32_t>(std::ceil(d.picture.height * kPngScale)));

    ASSERT_TRUE(
        write_pdf(d.picture.svg, d.picture.width, d.picture.height, dir.file("p.pdf")).succeeded());
    EXPECT_EQ(read_file(dir.file("p.pdf")).substr(0, 5), "%PDF-");

    // A file that cannot be written and a picture librsvg cannot read are told apart; both
    // name the file that was to be made.
    using WriteFn = JobStatus (*)(std::string_view, double, double, const std::string&);
    const struct {
        WriteFn write;
        std::string svg, path;
        JobStatus::Kind kind;
    } faults[] = {
        {write_png, d.picture.svg, "/nonexistent/p.png", JobStatus::Kind::CannotWrite},
        {write_pdf, d.picture.svg, "/nonexistent/p.pdf", JobStatus::Kind::CannotWrite},
        {write_png, "<svg", dir.file("broken.png"), JobStatus::Kind::LibraryFailed},
        {write_pdf, "not a picture", dir.file("broken.pdf"), JobStatus::Kind::LibraryFailed},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.path);
        const JobStatus status = f.write(f.svg, d.picture.width, d.picture.height, f.path);
        EXPECT_EQ(status.kind, f.kind) << status.message();
        EXPECT_EQ(status.file, f.path);
    }
}

TEST(NetworkPicture, EachHaplogroupIsNamedOnceOnItsLink) {
    // Four taxa in a row. Link 0 mutates two SNPs of R1b1a1b and one of R1b1a1b1a1a2c1,
    // link 1 one SNP of R1b1a1b and one the table does not list, link 2 a SNP the run log
    // knows only by its padded name (V88, R1b1b), link 3 a short name the run log lacks.
    mjn::Network n;
    n.name = "row";
    n.characters = {{"rs1", 0, 10}, {"rs2", 1, 10},   {"rs3", 2, 10}, {"rs5", 3, 10},
                    {"rs6", 4, 10}, {"rs4  ", 5, 10}, {"rs9", 6, 10}};
    n.taxa.resize(5);
    n.links = {{0, 1, {0, 1, 2}}, {1, 2, {3, 4}}, {2, 3, {5}}, {3, 4, {6}}};
    TempDir dir;
    RunLog log;
    ASSERT_TRUE(read_run_log(dir.write("Brenn.log",
                                       "rs1;rs2;rs3;rs4;rs5;rs6\n"
                                       "rs1;rs2;rs3;rs4;rs5;rs6\n"
                                       "100;200;300;400;500;600\n"),
                             log)
                    .succeeded());
    IsoggTable isogg;
    ASSERT_TRUE(read_isogg_table(dir.write("isogg.txt",
                                           "M269;100;R1b1a1b\nPF6517;100;R1b1a1b\n"
                                           "L21;200;R1b1a1b1a1a2c1\n"
                                           "L23;300;R1b1a1b\nV88;400;R1b1b\n"
                                           "P311;500;R1b1a1b\n"),
                                 isogg)
                    .succeeded());
    const struct {
        std::size_t max_labels;
        std::vector<std::string> labels;
    } cases[] = {
        {40, {"M269 R1b1a1b", "", "V88 R1b1b", ""}},
        {1, {"", "", "V88 R1b1b", ""}},  // only the shallowest haplogroup
        {0, {"", "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(label_links(n, log, isogg, c.max_labels), c.labels) << c.max_labels;
}

TEST(NetworkPicture, TinyNetworksAreLaidOut) {
    for (std::size_t taxa : {0, 1, 2}) {
        mjn::Network n;
        n.taxa.resize(taxa);
        if (taxa == 2)
            n.links = {{0, 1, {}}};
        Layout layout;
        ASSERT_TRUE(lay_out_network(n, layout).succeeded());
        ASSERT_EQ(layout.centres.size(), taxa);
        for (std::size_t t = 0; t < taxa; ++t) {
            EXPECT_GE(layout.centres[t].x, layout.radii[t]);
            EXPECT_LE(layout.centres[t].x + layout.radii[t], layout.width + 1e-9);
        }
    }
}

}  // namespace
