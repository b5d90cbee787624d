#include "plink/ped_tally.h"

namespace brenn {

PedLineFault PedTally::add_line(std::string_view line) {
    FieldCursor cursor(line);
    std::string_view lead[kPedLeadingFields];
    const std::size_t n = read_leading_fields(cursor, lead);
    if (n < kPedLeadingFields)
        return ped_shape_fault(n, alleles_by_snp_.size());

    if (!has_first_line_) {
        FieldCursor probe = cursor;
        const std::size_t rest = probe.count_rest();
        if (rest % 2 != 0)
            return ped_shape_fault(kPedLeadingFields + rest, 0);
        alleles_by_snp_.resize(rest / 2);
        counts_by_snp_.resize(rest / 2);
        has_first_line_ = true;
    }
    const std::size_t pairs = alleles_by_snp_.size();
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
                    if (a.size() == 1 && b.size() == 1) {
                        const char ca = a[0];
                        const char cb = b[0];
                        if (ca == cb) {
                            if (ca == '0')
                                ++counts_by_snp_[k].missing_males;
                            else
                                record_homozygous_call(alleles_by_snp_[k],
                                                       static_cast<unsigned char>(ca));
                        } else if (ca != '0' && cb != '0') {
                            ++counts_by_snp_[k].heterozygous_males;
                        }
                        return;
                    }
                    if (a == b) {
                        if (is_missing_allele(a))
                            ++counts_by_snp_[k].missing_males;
                        else
                            record_homozygous_call(alleles_by_snp_[k], alleles_.id_of(a));
                    } else if (!is_missing_allele(a) && !is_missing_allele(b)) {
                        ++counts_by_snp_[k].heterozygous_males;
                    }
                });
            break;
        case Class::Female:
            fault = walk_allele_pairs(
                cursor, pairs, [this](std::size_t k, std::string_view a, std::string_view b) {
                    if (!is_missing_allele(a) || !is_missing_allele(b))
                        ++counts_by_snp_[k].called_females;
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

SnpTally PedTally::snp(std::size_t k) const {
    SnpTally t;
    t.heterozygous_males = counts_by_snp_[k].heterozygous_males;
    t.missing_males = counts_by_snp_[k].missing_males;
    t.called_females = counts_by_snp_[k].called_females;
    const HomozygousAlleles& h = alleles_by_snp_[k];
    t.first_allele = h.first;
    t.multi_allelic = h.second == HomozygousAlleles::kMoreThanTwo;
    t.second_allele = t.multi_allelic ? AlleleIds::kNone : h.second;
    return t;
}

bool PedTally::merge_following(const PedTally& later) {
    if (!later.has_first_line_)
        return true;
    if (!has_first_line_) {
        *this = later;
        return true;
    }
    if (later.alleles_by_snp_.size() != alleles_by_snp_.size())
        return false;
    for (std::size_t k = 0; k < alleles_by_snp_.size(); ++k) {
        Counts& c = counts_by_snp_[k];
        const Counts& o = later.counts_by_snp_[k];
        c.heterozygous_males += o.heterozygous_males;
        c.missing_males += o.missing_males;
        c.called_females += o.called_females;
        // The allele state depends only on the distinct alleles in order of first sight; the
        // later piece's first and second allele are those, and a third marks it anyway.
        HomozygousAlleles& h = alleles_by_snp_[k];
        const HomozygousAlleles& later_h = later.alleles_by_snp_[k];
        for (std::uint32_t id : {later_h.first, later_h.second})
            if (id != AlleleIds::kNone && id != HomozygousAlleles::kMoreThanTwo)
                record_homozygous_call(h, alleles_.id_of(later.alleles_.text_of(id)));
        if (later_h.second == HomozygousAlleles::kMoreThanTwo)
            h.second = HomozygousAlleles::kMoreThanTwo;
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
