/*
 * Classifies PED samples by sex and gathers figures per SNP: missing and heterozygous calls of
 * males, calls of females, and the alleles seen in homozygous male calls. add_line() splits a line
 * and hands it to add_sample(), which settles the class and then runs either the vector loops or
 * the field-by-field walk. Counts land in 16-bit arrays first, flush_counts() moves them to
 * totals_, and snp() adds the two together. Tallies made from separate pieces of a file are joined
 * by merge_following(), which has to be called in file order.
 */
#include "plink/ped_tally.h"

#include "common/vector_clones.h"
#include "genotypes/ped_source.h"

namespace brenn {

void PedTally::size_for(std::size_t pairs) {
    first_allele_.assign(pairs, allele_code::kNone);
    second_allele_.assign(pairs, allele_code::kNone);
    missing_males_.assign(pairs, 0);
    heterozygous_males_.assign(pairs, 0);
    called_females_.assign(pairs, 0);
    has_first_line_ = true;
}

// Fixes the pair count before any line is seen, so that add_sample() measures even the first line
// against it instead of taking its size from that line. Once the tally is sized, a call changes
// nothing.
void PedTally::expect_pairs(std::size_t pairs) {
    if (!has_first_line_)
        size_for(pairs);
}

// Empties the 16-bit counters into totals_. A counter grows by at most one per line, so
// kFlushAfterLines must not exceed 65535, or a counter could wrap before it gets here.
void PedTally::flush_counts() {
    if (lines_since_flush_ == 0)
        return;
    // The first flush creates the totals as zeros; later ones find the size unchanged.
    totals_.resize(snp_count());
    for (std::size_t k = 0; k < totals_.size(); ++k) {
        totals_[k].missing_males += missing_males_[k];
        totals_[k].heterozygous_males += heterozygous_males_[k];
        totals_[k].called_females += called_females_[k];
        missing_males_[k] = 0;
        heterozygous_males_[k] = 0;
        called_females_[k] = 0;
    }
    lines_since_flush_ = 0;
}

namespace {

// What one allele pair is, for a man: missing ("0 0"), heterozygous (two different alleles,
// neither "0") or a homozygous call of one allele; a half-missing pair is none of them. For a
// woman any allele other than "0" is a call; for the call rate of a sample without sex code
// only a pair without "0" is. Both the loops over usual lines and the field-by-field path
// decide by these rules.
struct MaleCall {
    bool missing;
    bool heterozygous;
    bool homozygous;
};
constexpr MaleCall male_call(bool same, bool missing_a, bool missing_b) {
    // At most one flag is set. For "A 0" the alleles differ and one is missing, so all three stay
    // false and the pair leaves no trace in a man's figures.
    return {same && missing_a, !same && !missing_a && !missing_b, same && !missing_a};
}
constexpr bool female_call(bool missing_a, bool missing_b) {
    // "A 0" counts here, but not in fully_called().
    return !(missing_a && missing_b);
}
constexpr bool fully_called(bool missing_a, bool missing_b) {
    return !missing_a && !missing_b;
}

// The loops over the pairs of a line written the usual way. Each treats every SNP alike,
// without branches, so that the compiler runs it on vectors of SNPs.

BRENN_VECTOR_CLONES void tally_male_pairs(const unsigned char* pairs, std::size_t n,
                                          std::uint16_t* first, std::uint16_t* second,
                                          std::uint16_t* missing, std::uint16_t* heterozygous) {
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        const auto a = static_cast<std::uint16_t>(p.a);
        const auto b = static_cast<std::uint16_t>(p.b);
        // Alleles are single bytes here, and the byte value itself serves as the allele code, just
        // as allele_code_of() returns it for one-character alleles. Both paths can therefore fill
        // the same slots.
        const MaleCall call = male_call(a == b, a == '0', b == '0');
        missing[k] += call.missing;
        heterozygous[k] += call.heterozygous;
        // record_homozygous_call, for homozygous calls only.
        const bool homozygous = call.homozygous;
        const std::uint16_t f = first[k];
        const std::uint16_t s = second[k];
        // Traced for a SNP that holds A and no second allele: "G G" leaves first at A, sets other,
        // and G becomes the second. A following "T T" finds the second slot taken by something
        // else and turns it into kMoreThanTwo. That mark stays, because whatever differs from the
        // first allele also differs from the mark. The & operators evaluate both sides, which
        // avoids the branches of &&.
        const std::uint16_t new_first = (homozygous & (f == allele_code::kNone)) ? a : f;
        const bool other = homozygous & (a != new_first);
        std::uint16_t new_second = (other & (s == allele_code::kNone)) ? a : s;
        new_second = (other & (new_second != a)) ? allele_code::kMoreThanTwo : new_second;
        // Stored even when unchanged, since a conditional store would bring a branch back into the
        // loop.
        first[k] = new_first;
        second[k] = new_second;
    }
}

BRENN_VECTOR_CLONES void tally_female_pairs(const unsigned char* pairs, std::size_t n,
                                            std::uint16_t* called) {
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        called[k] += female_call(p.a == '0', p.b == '0');
    }
}

// Pairs with neither allele "0".
BRENN_VECTOR_CLONES std::size_t count_called_pairs(const unsigned char* pairs, std::size_t n) {
    std::size_t called = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        called += fully_called(p.a == '0', p.b == '0');
    }
    return called;
}

}  // namespace

// Reports no fault, so the caller must pass a pointer that covers snp_count() pairs. An ignored
// sample changes no counter.
void PedTally::tally_fixed_stride(SampleClass cls, const unsigned char* pairs) {
    if (cls == SampleClass::Male)
        tally_male_pairs(pairs, snp_count(), first_allele_.data(), second_allele_.data(),
                         missing_males_.data(), heterozygous_males_.data());
    else if (cls == SampleClass::Female)
        tally_female_pairs(pairs, snp_count(), called_females_.data());
}

// The pairs of any other line, field by field.
PedLineFault PedTally::tally_fields(SampleClass cls, const FieldCursor& cursor) {
    const std::size_t pairs = snp_count();
    switch (cls) {
        case SampleClass::Male:
            return walk_allele_pairs(
                cursor, pairs, [this](std::size_t k, std::string_view a, std::string_view b) {
                    const MaleCall call =
                        male_call(a == b, is_missing_allele(a), is_missing_allele(b));
                    missing_males_[k] += call.missing;
                    heterozygous_males_[k] += call.heterozygous;
                    // allele_code_of() may store the text of a new long allele, but its slot
                    // counts as taken only once the code is recorded in the first or second
                    // allele. The two calls belong together.
                    if (call.homozygous)
                        record_homozygous_call(first_allele_[k], second_allele_[k],
                                               allele_code_of(k, a));
                });
        case SampleClass::Female:
            return walk_allele_pairs(
                cursor, pairs, [this](std::size_t k, std::string_view a, std::string_view b) {
                    called_females_[k] += female_call(is_missing_allele(a), is_missing_allele(b));
                });
        case SampleClass::Ignored:
            break;
    }
    // Ignored samples are still walked, so that a malformed line is reported whatever its sex
    // code.
    return walk_allele_pairs(cursor, pairs, [](std::size_t, std::string_view, std::string_view) {});
}

PedLineFault PedTally::add_line(std::string_view line) {
    SampleRecord record;
    std::size_t fields = 0;
    if (!ped_sample_record(line, record, fields))
        return ped_shape_fault(fields, snp_count());
    return add_sample(record);
}

PedLineFault PedTally::add_sample(const SampleRecord& record) {
    FieldCursor cursor(record.pairs);
    if (!has_first_line_) {
        // Counting consumes the fields, so it runs on a copy and the cursor stays at the first
        // allele. An odd count returns before sizing, which leaves the tally unsized; six allele
        // fields give 3 pairs.
        FieldCursor probe = cursor;
        const std::size_t rest = probe.count_rest();
        if (rest % 2 != 0)
            return ped_shape_fault(kPedLeadingFields + rest, 0);
        size_for(rest / 2);
    }
    const std::size_t pairs = snp_count();
    // A null result sends the line through the field-by-field walk, both for the call rate and for
    // the tally.
    const unsigned char* fixed = fixed_stride_pairs(cursor, pairs);
    const std::string_view sex = record.sex;

    SampleClass cls;
    bool inferred = false;
    // The sex code is compared as text, so "0", "01" or "male" all fall through to the inferred or
    // ignored case.
    if (sex == "1") {
        cls = SampleClass::Male;
    } else if (sex == "2") {
        cls = SampleClass::Female;
    } else if (!infer_sex_) {
        cls = SampleClass::Ignored;
    } else {
        // Call rate: pairs with neither allele "0", over the sample's own pair count.
        std::size_t called = 0;
        if (fixed != nullptr) {
            called = count_called_pairs(fixed, pairs);
        } else {
            // tally_fields() walks the same pairs again from this cursor, because the class has to
            // be known before anything is counted for a SNP.
            PedLineFault f = walk_allele_pairs(
                cursor, pairs, [&](std::size_t, std::string_view a, std::string_view b) {
                    called += fully_called(is_missing_allele(a), is_missing_allele(b));
                });
            if (f)
                return f;
        }
        // The rate must lie strictly above the threshold for a male. With a threshold of 0.5 and 4
        // pairs, 3 called pairs (0.75) give a male and 2 (0.5) a female. A sample without pairs
        // becomes female, and the test on pairs keeps the division from running on zero.
        const bool male = pairs > 0 && static_cast<double>(called) / static_cast<double>(pairs) >
                                           female_threshold_;
        cls = male ? SampleClass::Male : SampleClass::Female;
        inferred = true;
    }

    if (fixed != nullptr) {
        tally_fixed_stride(cls, fixed);
    } else if (PedLineFault fault = tally_fields(cls, cursor)) {
        return fault;
    }

    // Sample counts move only after the whole line has passed, so a faulty line adds no sample.
    switch (cls) {
        case SampleClass::Male:
            if (inferred)
                inferred_male_lines_.push_back(lines_);
            else
                ++given_males_;
            break;
        case SampleClass::Female:
            if (inferred)
                ++inferred_females_;
            else
                ++given_females_;
            break;
        case SampleClass::Ignored:
            ++ignored_;
            break;
    }
    ++lines_;
    if (++lines_since_flush_ == kFlushAfterLines)
        flush_counts();
    return {};
}

// Gives the code for an allele at SNP k. Longer alleles get one of two codes per SNP, with their
// text kept under 2 * k + slot; slot 1 of SNP 3 is entry 7. Such a code has a meaning only within
// this tally and this SNP.
std::uint16_t PedTally::allele_code_of(std::size_t k, std::string_view allele) {
    if (allele.size() == 1)
        return static_cast<unsigned char>(allele[0]);
    const std::uint16_t first = first_allele_[k];
    const std::uint16_t second = second_allele_[k];
    for (std::uint16_t slot = 0; slot < 2; ++slot) {
        const auto code = static_cast<std::uint16_t>(allele_code::kKeptLong + slot);
        // Stored text counts only while the first or second allele holds the slot's code.
        if ((first == code || second == code) && long_alleles_[2 * k + slot] == allele)
            return code;
    }
    // A long allele new to this SNP: a code of its own if the SNP may still keep it.
    if (second != allele_code::kNone)
        return allele_code::kOtherLong;
    // The second allele is still free here, so at most one slot is in use, by the first. If "AT"
    // holds slot 0, a new "GC" gets slot 1; after a single-character first allele it gets slot 0.
    for (std::uint16_t slot = 0; slot < 2; ++slot) {
        const auto code = static_cast<std::uint16_t>(allele_code::kKeptLong + slot);
        if (first != code) {
            long_alleles_[2 * k + slot] = allele;
            return code;
        }
    }
    return allele_code::kOtherLong;
}

std::string PedTally::allele_text(std::size_t k, std::uint16_t code) const {
    if (code < allele_code::kKeptLong)
        return std::string(1, static_cast<char>(code));
    if (code == allele_code::kKeptLong || code == allele_code::kKeptLong + 1)
        return long_alleles_.at(2 * k + (code - allele_code::kKeptLong));
    return {};
}

// Adds the pending counts to the flushed ones, so it may be called at any time without a flush.
// totals_ is empty until the first flush or merge.
SnpTally PedTally::snp(std::size_t k) const {
    SnpTally t;
    if (!totals_.empty()) {
        t.heterozygous_males = totals_[k].heterozygous_males;
        t.missing_males = totals_[k].missing_males;
        t.called_females = totals_[k].called_females;
    }
    t.heterozygous_males += heterozygous_males_[k];
    t.missing_males += missing_males_[k];
    t.called_females += called_females_[k];
    t.first_allele = allele_text(k, first_allele_[k]);
    t.multi_allelic = second_allele_[k] == allele_code::kMoreThanTwo;
    t.second_allele = allele_text(k, second_allele_[k]);
    return t;
}

// Appends the tally of the lines that follow this one's. Order matters for the line indexes and
// for which allele comes first. A false return, on differing pair counts, leaves this tally
// untouched.
bool PedTally::merge_following(const PedTally& later) {
    if (!later.has_first_line_)
        return true;
    if (!has_first_line_) {
        *this = later;
        return true;
    }
    if (later.snp_count() != snp_count())
        return false;
    // Own counts are flushed so that the sums below go into totals_ alone. Adding two 16-bit
    // counters in place could overflow, as lines_since_flush_ would not reflect the merged lines.
    flush_counts();
    const std::size_t n = snp_count();
    // Still needed after the flush, which returns early without sizing totals_ when no line is
    // pending.
    totals_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        totals_[k].missing_males += later.missing_males_[k];
        totals_[k].heterozygous_males += later.heterozygous_males_[k];
        totals_[k].called_females += later.called_females_[k];
    }
    // The later tally may have flushed part of its counts already; both parts are added.
    if (!later.totals_.empty()) {
        for (std::size_t k = 0; k < n; ++k) {
            totals_[k].missing_males += later.totals_[k].missing_males;
            totals_[k].heterozygous_males += later.totals_[k].heterozygous_males;
            totals_[k].called_females += later.totals_[k].called_females;
        }
    }
    // The allele state depends only on the distinct alleles in order of first sight; the
    // later piece's first and second allele are those, and a third marks it anyway.
    for (std::size_t k = 0; k < n; ++k) {
        // Equal codes prove equal alleles only for single characters. The same long code can stand
        // for "AT" in one tally and "GC" in the other, so long alleles go through their text
        // below.
        const std::uint16_t later_first = later.first_allele_[k];
        const std::uint16_t later_second = later.second_allele_[k];
        // The usual case once a SNP's alleles are known: nothing new in the later piece.
        if (later_first == first_allele_[k] && later_second == second_allele_[k] &&
            later_first < allele_code::kKeptLong && later_second < allele_code::kKeptLong)
            continue;
        for (std::uint16_t code : {later_first, later_second}) {
            if (code == allele_code::kNone || code == allele_code::kMoreThanTwo)
                continue;
            // Translates a long allele into this tally's own code, storing its text here if it is
            // new.
            const std::uint16_t own = code < allele_code::kKeptLong
                                          ? code
                                          : allele_code_of(k, later.allele_text(k, code));
            record_homozygous_call(first_allele_[k], second_allele_[k], own);
        }
        // The later piece does not say which allele was its third, so the mark itself has to be
        // carried over. With A and G on both sides, the loop above would find nothing new and lose
        // it.
        if (later_second == allele_code::kMoreThanTwo)
            second_allele_[k] = allele_code::kMoreThanTwo;
    }
    // Has to run before lines_ grows: after 100 lines here, index 5 of the later piece becomes
    // 105.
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
