#include "plink/ped_tally.h"

namespace brenn {

PedLineFault PedTally::add_line(std::string_view line) {
    FieldCursor cursor(line);
    std::string_view lead[kPedLeadingFields];
    const std::size_t n = read_leading_fields(cursor, lead);
    if (n < kPedLeadingFields)
        return ped_shape_fault(n, snps_.size());

    if (!has_first_line_) {
        FieldCursor probe = cursor;
        const std::size_t rest = probe.count_rest();
        if (rest % 2 != 0)
            return ped_shape_fault(kPedLeadingFields + rest, 0);
        snps_.resize(rest / 2);
        has_first_line_ = true;
    }
    const std::size_t pairs = snps_.size();
    const std::string_view sex = lead[kPedSexField];

    enum class Class { Male, Female, Ignored } cls;
    bool inferred = false;
    if (sex == "1") {
        cls = Class::Male;
    } else if (sex == "2") {
        cls = Class::Female;
    } else if (!infer_sex_) {
        cls = Class::Ignored;
    } else {
        // Call rate: pairs with neither allele "0", over the sample's own pair count.
        std::size_t called = 0;
        PedLineFault f = walk_allele_pairs(
            cursor, pairs, [&](std::size_t, std::string_view a, std::string_view b) {
                if (!is_missing_allele(a) && !is_missing_allele(b))
                    ++called;
            });
        if (f)
            return f;
        const bool male = pairs > 0 && static_cast<double>(called) / static_cast<double>(pairs) >
                                           female_threshold_;
        cls = male ? Class::Male : Class::Female;
        inferred = true;
    }

    PedLineFault fault;
    switch (cls) {
        case Class::Male:
            fault = walk_allele_pairs(
                cursor, pairs, [this](std::size_t k, std::string_view a, std::string_view b) {
                    SnpTally& t = snps_[k];
                    if (a.size() == 1 && b.size() == 1) {
                        const char ca = a[0];
                        const char cb = b[0];
                        if (ca == cb) {
                            if (ca == '0')
                                ++t.missing_males;
                            else
                                record_homozygous_call(t, static_cast<unsigned char>(ca));
                        } else if (ca != '0' && cb != '0') {
                            ++t.heterozygous_males;
                        }
                        return;
                    }
                    if (a == b)
                        record_homozygous_call(t, alleles_.id_of(a));
                    else if (!is_missing_allele(a) && !is_missing_allele(b))
                        ++t.heterozygous_males;
                });
            break;
        case Class::Female:
            fault = walk_allele_pairs(
                cursor, pairs, [this](std::size_t k, std::string_view a, std::string_view b) {
                    if (!is_missing_allele(a) || !is_missing_allele(b))
                        ++snps_[k].called_females;
                });
            break;
        case Class::Ignored:
            fault = walk_allele_pairs(cursor, pairs,
                                      [](std::size_t, std::string_view, std::string_view) {});
            break;
    }
    if (fault)
        return fault;

    switch (cls) {
        case Class::Male:
            if (inferred)
                inferred_male_lines_.push_back(lines_);
            else
                ++given_males_;
            break;
        case Class::Female:
            if (inferred)
                ++inferred_females_;
            else
                ++given_females_;
            break;
        case Class::Ignored:
            ++ignored_;
            break;
    }
    ++lines_;
    return {};
}

bool PedTally::merge_following(const PedTally& later) {
    if (!later.has_first_line_)
        return true;
    if (!has_first_line_) {
        *this = later;
        return true;
    }
    if (later.snps_.size() != snps_.size())
        return false;
    for (std::size_t k = 0; k < snps_.size(); ++k) {
        SnpTally& t = snps_[k];
        const SnpTally& o = later.snps_[k];
        t.heterozygous_males += o.heterozygous_males;
        t.missing_males += o.missing_males;
        t.called_females += o.called_females;
        // The allele state depends only on the distinct alleles in order of first sight; the
        // later piece's first and second allele are those, and a third marks it anyway.
        for (std::uint32_t id : {o.first_allele, o.second_allele})
            if (id != AlleleIds::kNone)
                record_homozygous_call(t, alleles_.id_of(later.alleles_.text_of(id)));
        if (o.multi_allelic)
            t.multi_allelic = true;
    }
    for (std::uint64_t line : later.inferred_male_lines_)
        inferred_male_lines_.push_back(lines_ + line);
    lines_ += later.lines_;
    given_males_ += later.given_males_;
    given_females_ += later.given_females_;
    inferred_females_ += later.inferred_females_;
    ignored_ += later.ignored_;
    return true;
}

}  // namespace brenn
