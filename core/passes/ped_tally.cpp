/*
 * Counts, per SNP, the missing and heterozygous calls of men and the called pairs of women, and
 * collects the alleles men carry homozygously. A sample is classed by its sex code or call rate,
 * then tallied from fixed-stride text, from text walked field by field, or from coded pairs.
 * Counts gather in 16-bit counters and move to running totals at intervals; coded men pass through
 * byte counts before that. Alleles are kept in order of first sight, so pending coded men are
 * settled before a text sample or a merge adds more. Tallies of consecutive pieces are joined
 * front to back.
 */
#include "passes/ped_tally.h"

#include <algorithm>

#include "common/vector_clones.h"
#include "genotypes/ped_source.h"

namespace brenn {

// Gives the allele state and the counters one entry per SNP and clears them. Setting
// has_first_line_ keeps later samples from sizing again, which would wipe what has been counted.
void PedTally::size_for(std::size_t pairs) {
    first_allele_.assign(pairs, allele_code::kNone);
    second_allele_.assign(pairs, allele_code::kNone);
    missing_males_.assign(pairs, 0);
    heterozygous_males_.assign(pairs, 0);
    called_females_.assign(pairs, 0);
    has_first_line_ = true;
}

// Fixes the number of SNPs ahead of the first sample. Once a size is set the call changes nothing,
// so existing counts survive.
void PedTally::expect_pairs(std::size_t pairs) {
    if (!has_first_line_)
        size_for(pairs);
}

// Moves the 16-bit counters into the totals and zeroes them, so the settled count of a SNP is the
// sum of both. A line adds at most one to a counter, and count_sample flushes every
// kFlushAfterLines lines, which bounds how far a counter climbs.
void PedTally::flush_counts() {
    // Pending men count among the lines since the flush: in the counters before they move on.
    fold_code_counts();
    // Without lines since the last flush there is nothing to move, and totals_ may stay empty; snp
    // and merge_following test for that.
    if (lines_since_flush_ == 0)
        return;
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
constexpr bool missing_male_call(bool same, bool missing_a) {
    return same & missing_a;
}
constexpr bool heterozygous_male_call(bool same, bool missing_a, bool missing_b) {
    return !same & !missing_a & !missing_b;
}
constexpr bool homozygous_male_call(bool same, bool missing_a) {
    return same & !missing_a;
}
constexpr bool female_call(bool missing_a, bool missing_b) {
    return !(missing_a && missing_b);
}
constexpr bool fully_called(bool missing_a, bool missing_b) {
    return !missing_a && !missing_b;
}

// The rules at one SNP for alleles a and b (byte values), shared by the loops over pairs of
// text and over coded pairs. Each treats every SNP alike, without branches, so that the
// compiler runs the loops on vectors of SNPs.
inline void tally_male_pair(std::uint16_t a, std::uint16_t b, std::uint16_t& first,
                            std::uint16_t& second, std::uint16_t& missing,
                            std::uint16_t& heterozygous) {
    // In the byte form an allele is its character, so a missing one compares equal to '0'. For "0
    // A" same is false and missing_a true, which adds to neither counter and leaves the alleles
    // alone.
    const bool same = a == b;
    const bool missing_a = a == '0';
    const bool missing_b = b == '0';
    missing = static_cast<std::uint16_t>(missing + missing_male_call(same, missing_a));
    heterozygous = static_cast<std::uint16_t>(heterozygous +
                                              heterozygous_male_call(same, missing_a, missing_b));
    // record_homozygous_call, for homozygous calls only.
    const bool homozygous = homozygous_male_call(same, missing_a);
    // The old state is read once and both fields are written back whatever the call was, so a call
    // that is not homozygous rewrites the same values instead of taking a branch.
    const std::uint16_t f = first;
    const std::uint16_t s = second;
    const std::uint16_t new_first = (homozygous & (f == allele_code::kNone)) ? a : f;
    const bool other = homozygous & (a != new_first);
    // From an empty state, A A sets first to A. G G then differs from first and fills second with
    // G. T T finds second taken by G, so new_second != a holds and second becomes kMoreThanTwo. It
    // stays so: a later G G differs from the mark and writes it again, and A A leaves second as it
    // is.
    std::uint16_t new_second = (other & (s == allele_code::kNone)) ? a : s;
    new_second = (other & (new_second != a)) ? allele_code::kMoreThanTwo : new_second;
    first = new_first;
    second = new_second;
}

// The pair code `code` stands for at SNP k, as byte values.
struct CodedPair {
    std::uint16_t a;
    std::uint16_t b;
};
// The table is indexed by code first and SNP second, so the same code can stand for different
// alleles at two SNPs.
inline CodedPair coded_pair(const CodedPairs& coded, const std::uint8_t* codes, std::size_t k) {
    const std::uint8_t c = codes[k];
    return {
        pick_by_code(c, coded.first[0][k], coded.first[1][k], coded.first[2][k], coded.first[3][k]),
        pick_by_code(c, coded.second[0][k], coded.second[1][k], coded.second[2][k],
                     coded.second[3][k])};
}

// The arrays must not overlap, as __restrict promises the compiler, and each needs n entries.
BRENN_VECTOR_CLONES void tally_male_pairs(const unsigned char* __restrict pairs, std::size_t n,
                                          std::uint16_t* __restrict first,
                                          std::uint16_t* __restrict second,
                                          std::uint16_t* __restrict missing,
                                          std::uint16_t* __restrict heterozygous) {
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        tally_male_pair(static_cast<std::uint16_t>(p.a), static_cast<std::uint16_t>(p.b), first[k],
                        second[k], missing[k], heterozygous[k]);
    }
}

// Counts one man's codes per SNP, and notes the first homozygous code of each SNP.
// `homozygous` holds per SNP the bits of the codes that are homozygous calls there.
BRENN_VECTOR_CLONES void count_male_codes(const std::uint8_t* __restrict codes, std::size_t n,
                                          std::uint8_t* __restrict count0,
                                          std::uint8_t* __restrict count1,
                                          std::uint8_t* __restrict count2,
                                          std::uint8_t* __restrict count3,
                                          const std::uint8_t* __restrict homozygous,
                                          std::uint8_t* __restrict first_homozygous) {
    // A man adds at most one to one of the four byte counts of a SNP. A byte wraps past 255, so
    // the caller has to fold the counts before that many men have gathered.
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t c = codes[k];
        const bool is0 = c == 0;
        const bool is1 = c == 1;
        const bool is2 = c == 2;
        const bool is3 = c == 3;
        count0[k] = static_cast<std::uint8_t>(count0[k] + is0);
        count1[k] = static_cast<std::uint8_t>(count1[k] + is1);
        count2[k] = static_cast<std::uint8_t>(count2[k] + is2);
        count3[k] = static_cast<std::uint8_t>(count3[k] + is3);
        // Turns the code into its mask bit, code 2 into 0b0100 for instance, to test it against
        // the homozygous codes of this SNP.
        const auto bit = static_cast<std::uint8_t>(is0 | (is1 << 1) | (is2 << 2) | (is3 << 3));
        // 0xFF means that no homozygous code has come yet and cannot clash with codes 0 to 3. With
        // homozygous codes 0b1001 and men coded 2, 3, 0, the 2 is passed over, 3 is noted, and the
        // 0 no longer changes it.
        const bool first = (first_homozygous[k] == 0xFF) & ((homozygous[k] & bit) != 0);
        first_homozygous[k] = first ? c : first_homozygous[k];
    }
}

// Adds the counts of the codes that are missing (heterozygous) calls at each SNP to the
// missing (heterozygous) counters, and notes which codes came.
BRENN_VECTOR_CLONES void fold_male_code_counts(
    const std::uint8_t* __restrict count0, const std::uint8_t* __restrict count1,
    const std::uint8_t* __restrict count2, const std::uint8_t* __restrict count3, std::size_t n,
    const std::uint8_t* __restrict missing_codes, const std::uint8_t* __restrict heterozygous_codes,
    std::uint16_t* __restrict missing, std::uint16_t* __restrict heterozygous,
    std::uint8_t* __restrict seen_codes) {
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned mc = missing_codes[k];
        const unsigned hc = heterozygous_codes[k];
        const unsigned n0 = count0[k];
        const unsigned n1 = count1[k];
        const unsigned n2 = count2[k];
        const unsigned n3 = count3[k];
        // Each mask bit, 0 or 1, multiplies the count of its code, which selects counts without a
        // branch. With counts 5, 3, 2, 1, missing codes 0b0001 and heterozygous codes 0b0100,
        // missing grows by 5 and heterozygous by 2.
        missing[k] =
            static_cast<std::uint16_t>(missing[k] + n0 * (mc & 1u) + n1 * ((mc >> 1) & 1u) +
                                       n2 * ((mc >> 2) & 1u) + n3 * ((mc >> 3) & 1u));
        heterozygous[k] =
            static_cast<std::uint16_t>(heterozygous[k] + n0 * (hc & 1u) + n1 * ((hc >> 1) & 1u) +
                                       n2 * ((hc >> 2) & 1u) + n3 * ((hc >> 3) & 1u));
        // The bits are ORed into the old ones because counts may be folded several times before
        // the alleles are; the codes seen in earlier folds must survive until then.
        seen_codes[k] = static_cast<std::uint8_t>(seen_codes[k] | (n0 != 0) | ((n1 != 0) << 1) |
                                                  ((n2 != 0) << 2) | ((n3 != 0) << 3));
    }
}

BRENN_VECTOR_CLONES void tally_female_pairs(const unsigned char* __restrict pairs, std::size_t n,
                                            std::uint16_t* __restrict called) {
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        called[k] += female_call(p.a == '0', p.b == '0');
    }
}

BRENN_VECTOR_CLONES void tally_female_codes(const std::uint8_t* __restrict codes,
                                            const CodedPairs& coded, std::size_t n,
                                            std::uint16_t* __restrict called) {
    for (std::size_t k = 0; k < n; ++k) {
        const CodedPair p = coded_pair(coded, codes, k);
        called[k] += female_call(p.a == '0', p.b == '0');
    }
}

// Pairs with neither allele "0".
BRENN_VECTOR_CLONES std::size_t count_called_pairs(const unsigned char* pairs, std::size_t n) {
    // This counts along one sample over its SNPs, not per SNP over samples, hence a full-width sum
    // and no counter array.
    std::size_t called = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const FixedPair p = fixed_pair(pairs, k);
        called += fully_called(p.a == '0', p.b == '0');
    }
    return called;
}

BRENN_VECTOR_CLONES std::size_t count_called_codes(const std::uint8_t* codes,
                                                   const CodedPairs& coded, std::size_t n) {
    std::size_t called = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const CodedPair p = coded_pair(coded, codes, k);
        called += fully_called(p.a == '0', p.b == '0');
    }
    return called;
}

}  // namespace

// An ignored sample changes no counter here. The pairs must be in the fixed-stride form, which
// add_sample makes sure of by testing the pointer first.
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
                    const bool same = a == b;
                    const bool missing_a = is_missing_allele(a);
                    const bool missing_b = is_missing_allele(b);
                    // Uses the same rules as the vector loops, but on text, so alleles longer than
                    // one character are compared whole.
                    missing_males_[k] += missing_male_call(same, missing_a);
                    heterozygous_males_[k] += heterozygous_male_call(same, missing_a, missing_b);
                    if (homozygous_male_call(same, missing_a))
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
    // An ignored sample is still walked to the end with nothing to count, so a fault in its pairs
    // is reported as for the other classes.
    return walk_allele_pairs(cursor, pairs, [](std::size_t, std::string_view, std::string_view) {});
}

// Splits the line into a record and hands it on. If that fails, the number of fields found and the
// SNP count so far go into the fault, and nothing is tallied.
PedLineFault PedTally::add_line(std::string_view line) {
    SampleRecord record;
    std::size_t fields = 0;
    if (!ped_sample_record(line, record, fields))
        return ped_shape_fault(fields, snp_count());
    return add_sample(record);
}

// Codes "1" and "2" decide at once, and called_pairs is not looked at. `inferred` becomes true
// only when the call rate decided, never for an ignored sample.
PedTally::SampleClass PedTally::sample_class(std::string_view sex, std::size_t called_pairs,
                                             bool& inferred) const {
    inferred = false;
    if (sex == "1")
        return SampleClass::Male;
    if (sex == "2")
        return SampleClass::Female;
    if (!infer_sex_)
        return SampleClass::Ignored;
    // Call rate: pairs with neither allele "0", over the sample's own pair count.
    const std::size_t pairs = snp_count();
    // The comparison is strict: with a threshold of 0.5 and 100 pairs, 50 called pairs give a
    // woman and 51 a man. Without any pairs the rate is not computed, which avoids a division by
    // zero, and the sample counts as a woman.
    const bool male = pairs > 0 && static_cast<double>(called_pairs) / static_cast<double>(pairs) >
                                       female_threshold_;
    inferred = true;
    return male ? SampleClass::Male : SampleClass::Female;
}

// Only a sample without sex code, when sex is inferred, needs its call rate.
bool PedTally::needs_call_rate(std::string_view sex) const {
    // Must match the cases in which sample_class reads called_pairs. Callers pass 0 when this is
    // false and save a pass over the pairs.
    return infer_sex_ && sex != "1" && sex != "2";
}

// Books a sample after its pairs have been tallied. An inferred man is stored under the value of
// lines_ before it is raised, so the first sample has index 0.
void PedTally::count_sample(SampleClass cls, bool inferred, std::string_view id) {
    switch (cls) {
        case SampleClass::Male:
            male_id_bytes_ += id.size();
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
    // Comes last so that the flush takes in the sample just counted; flush_counts resets
    // lines_since_flush_ to zero.
    if (++lines_since_flush_ == kFlushAfterLines)
        flush_counts();
}

// Tallies one sample, or returns a fault. A sample that ends in a fault does not reach
// count_sample, so it raises none of the sample counts.
PedLineFault PedTally::add_sample(const SampleRecord& record) {
    if (record.codes != nullptr) {
        add_coded_sample(record);
        return {};
    }
    // Coded men before this sample come first in the allele order.
    if (coded_men_pending())
        settle();
    FieldCursor cursor(record.pairs);
    // The first text sample sets the number of SNPs. The fields are counted on a copy, so the
    // cursor still stands at the first pair: 6 remaining fields make 3 SNPs, while 7 give a fault
    // before any size is set.
    if (!has_first_line_) {
        FieldCursor probe = cursor;
        const std::size_t rest = probe.count_rest();
        if (rest % 2 != 0)
            return ped_shape_fault(kPedLeadingFields + rest, 0);
        size_for(rest / 2);
    }
    const std::size_t pairs = snp_count();
    // Null when the pairs do not have the fixed stride; both the call rate and the tally then go
    // field by field.
    const unsigned char* fixed = fixed_stride_pairs(cursor, pairs);

    std::size_t called = 0;
    // The class decides which counters the pairs go to, so the call rate has to be known before
    // tallying, and such a sample is read twice. A fault in this first walk returns before any
    // counter has changed.
    if (needs_call_rate(record.sex)) {
        if (fixed != nullptr) {
            called = count_called_pairs(fixed, pairs);
        } else {
            PedLineFault f = walk_allele_pairs(
                cursor, pairs, [&](std::size_t, std::string_view a, std::string_view b) {
                    called += fully_called(is_missing_allele(a), is_missing_allele(b));
                });
            if (f)
                return f;
        }
    }
    bool inferred = false;
    const SampleClass cls = sample_class(record.sex, called, inferred);

    if (fixed != nullptr) {
        tally_fixed_stride(cls, fixed);
    } else if (PedLineFault fault = tally_fields(cls, cursor)) {
        return fault;
    }
    count_sample(cls, inferred, record.id);
    return {};
}

// A coded sample: every SNP has a pair, and every allele is one character.
void PedTally::add_coded_sample(const SampleRecord& record) {
    // A record with codes must also bring its table. A first sample in this form takes the number
    // of SNPs from the table.
    const CodedPairs& coded = *record.coded;
    if (!has_first_line_)
        size_for(coded.snp_count());
    const std::size_t pairs = snp_count();
    const std::size_t called =
        needs_call_rate(record.sex) ? count_called_codes(record.codes, coded, pairs) : 0;
    bool inferred = false;
    const SampleClass cls = sample_class(record.sex, called, inferred);
    // A man is only counted by code here, and his alleles wait for a fold. A woman has no allele
    // order to keep, so her calls go straight into the 16-bit counters.
    if (cls == SampleClass::Male)
        count_coded_man(record.codes, coded);
    else if (cls == SampleClass::Female)
        tally_female_codes(record.codes, coded, pairs, called_females_.data());
    count_sample(cls, inferred, record.id);
}

void PedTally::count_coded_man(const std::uint8_t* codes, const CodedPairs& coded) {
    CodedMen& m = coded_men_;
    // Tables are told apart by address, and the pending alleles are read through that pointer
    // later, so a table must live until its men are settled. A change of table settles everything,
    // which is why the kMostMen limit matters only for the same table.
    if (m.pairs != &coded)
        use_coded_pairs(coded);
    else if (m.men == CodedMen::kMostMen)
        fold_code_counts();
    const std::size_t n = snp_count();
    // One array holds four blocks of n counts, one block per code: with n = 1000, code 2 at SNP 5
    // is at index 2005.
    std::uint8_t* counts = m.counts.data();
    count_male_codes(codes, n, counts, counts + n, counts + 2 * n, counts + 3 * n,
                     m.homozygous_codes.data(), m.first_homozygous.data());
    ++m.men;
    // Stays set when only the counts are folded, as the alleles are folded separately and less
    // often.
    m.alleles_pending = true;
}

// Men of another table of coded pairs: the rules at each SNP for each of its codes.
void PedTally::use_coded_pairs(const CodedPairs& coded) {
    // Has to come before anything is replaced: the codes of the earlier men mean something only
    // with their own table and masks.
    settle();
    CodedMen& m = coded_men_;
    const std::size_t n = snp_count();
    m.pairs = &coded;
    m.counts.assign(4 * n, 0);
    m.missing_codes.assign(n, 0);
    m.heterozygous_codes.assign(n, 0);
    m.homozygous_codes.assign(n, 0);
    m.seen_codes.assign(n, 0);
    m.first_homozygous.assign(n, CodedMen::kNoCode);
    for (std::size_t k = 0; k < n; ++k) {
        // If codes 0 to 3 stand for A A, 0 0, A G and G G at a SNP, the masks become missing
        // 0b0010, heterozygous 0b0100 and homozygous 0b1001. A half-missing pair sets no bit in
        // any of them.
        for (unsigned c = 0; c < 4; ++c) {
            const unsigned char a = coded.first[c][k];
            const unsigned char b = coded.second[c][k];
            const bool same = a == b;
            const auto bit = static_cast<std::uint8_t>(1u << c);
            if (missing_male_call(same, a == '0'))
                m.missing_codes[k] |= bit;
            if (heterozygous_male_call(same, a == '0', b == '0'))
                m.heterozygous_codes[k] |= bit;
            if (homozygous_male_call(same, a == '0'))
                m.homozygous_codes[k] |= bit;
        }
    }
}

// The men counted since the last fold, into the missing and heterozygous counters.
void PedTally::fold_code_counts() {
    CodedMen& m = coded_men_;
    if (m.men == 0)
        return;
    const std::size_t n = snp_count();
    const std::uint8_t* counts = m.counts.data();
    fold_male_code_counts(counts, counts + n, counts + 2 * n, counts + 3 * n, n,
                          m.missing_codes.data(), m.heterozygous_codes.data(),
                          missing_males_.data(), heterozygous_males_.data(), m.seen_codes.data());
    // Clearing the counts and the number of men together starts the kMostMen limit afresh.
    // seen_codes is left alone for fold_coded_alleles.
    std::fill(m.counts.begin(), m.counts.end(), 0);
    m.men = 0;
}

// The homozygous alleles of the men since the last fold, the first one seen first.
void PedTally::fold_coded_alleles() {
    // Relies on seen_codes being complete, so the counts must have been folded first.
    CodedMen& m = coded_men_;
    if (!m.alleles_pending)
        return;
    const CodedPairs& coded = *m.pairs;
    const std::size_t n = snp_count();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t first = m.first_homozygous[k];
        if (first == CodedMen::kNoCode)
            continue;
        record_homozygous_call(first_allele_[k], second_allele_[k], coded.first[first][k]);
        // The remaining codes go in by number, not by order of sight. That does no harm: a single
        // further allele becomes the second either way, and with two or more the SNP is marked
        // kMoreThanTwo whichever comes first.
        const unsigned others = m.seen_codes[k] & m.homozygous_codes[k] & ~(1u << first);
        for (unsigned c = 0; c < 4; ++c)
            if ((others >> c) & 1u)
                record_homozygous_call(first_allele_[k], second_allele_[k], coded.first[c][k]);
    }
    // The table and its masks stay in place, so further men of the same table can be counted
    // without building them again.
    std::fill(m.seen_codes.begin(), m.seen_codes.end(), 0);
    std::fill(m.first_homozygous.begin(), m.first_homozygous.end(), CodedMen::kNoCode);
    m.alleles_pending = false;
}

// The order matters: fold_code_counts fills seen_codes, and without it fold_coded_alleles would
// miss codes that came since the last count fold.
void PedTally::settle() {
    fold_code_counts();
    fold_coded_alleles();
}

// Gives the code for an allele at SNP k: its byte value for one character, otherwise one of two
// kept slots or kOtherLong. A new long allele is written to its slot here, but the slot counts as
// taken only once the caller records the returned code.
std::uint16_t PedTally::allele_code_of(std::size_t k, std::string_view allele) {
    if (allele.size() == 1)
        return static_cast<unsigned char>(allele[0]);
    const std::uint16_t first = first_allele_[k];
    const std::uint16_t second = second_allele_[k];
    for (std::uint16_t slot = 0; slot < 2; ++slot) {
        const auto code = static_cast<std::uint16_t>(allele_code::kKeptLong + slot);
        // A slot is compared only if first or second refers to it, so text left in an unused slot
        // is not mistaken for a known allele.
        if ((first == code || second == code) && long_alleles_[2 * k + slot] == allele)
            return code;
    }
    // A long allele new to this SNP: a code of its own if the SNP may still keep it.
    if (second != allele_code::kNone)
        return allele_code::kOtherLong;
    // Second is still empty here, so at most one slot is in use, by first. If first is a plain A,
    // "AT" gets slot 0; if first already holds slot 0, the new allele gets slot 1.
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
    // Reverses the slot arithmetic of allele_code_of: kKeptLong + 1 at SNP 3 reads entry 7. Any
    // higher code has no text of its own and gives an empty string.
    if (code == allele_code::kKeptLong || code == allele_code::kKeptLong + 1)
        return long_alleles_.at(2 * k + (code - allele_code::kKeptLong));
    return {};
}

SnpTally PedTally::snp(std::size_t k) const {
    if (coded_men_pending()) {
        // The method is const, so pending men are settled in a copy. That copies the whole tally
        // on every such call, which counts when many SNPs are read in turn.
        PedTally settled = *this;
        settled.settle();
        return settled.snp(k);
    }
    SnpTally t;
    // Before the first flush totals_ is empty and the counters hold everything; after it, both
    // parts have to be added.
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

// Joins the tally of the piece that follows this one in sample order. Swapping the two would
// change which allele is first and the numbering of inferred men. Returns false, with this tally
// unchanged, if the SNP counts differ.
bool PedTally::merge_following(const PedTally& later) {
    if (later.coded_men_pending()) {
        PedTally settled = later;
        settled.settle();
        return merge_following(settled);
    }
    if (!later.has_first_line_)
        return true;
    if (!has_first_line_) {
        *this = later;
        return true;
    }
    if (later.snp_count() != snp_count())
        return false;
    // This tally's own men come first in the allele order.
    settle();
    // Empties the 16-bit counters, so the later piece is added to the totals directly and cannot
    // push a counter past its range.
    flush_counts();
    const std::size_t n = snp_count();
    // Still needed after the flush, which returns early and leaves totals_ empty when no line was
    // counted since the last one.
    totals_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        totals_[k].missing_males += later.missing_males_[k];
        totals_[k].heterozygous_males += later.heterozygous_males_[k];
        totals_[k].called_females += later.called_females_[k];
    }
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
        const std::uint16_t later_first = later.first_allele_[k];
        const std::uint16_t later_second = later.second_allele_[k];
        // The usual case once a SNP's alleles are known: nothing new in the later piece.
        if (later_first == first_allele_[k] && later_second == second_allele_[k] &&
            later_first < allele_code::kKeptLong && later_second < allele_code::kKeptLong)
            continue;
        for (std::uint16_t code : {later_first, later_second}) {
            if (code == allele_code::kNone || code == allele_code::kMoreThanTwo)
                continue;
            // A kept-long code is just a slot number within its own tally: the same code may be
            // "AT" here and "GC" in the later piece. It is therefore turned into text and coded
            // anew, and the shortcut above leaves such codes out.
            const std::uint16_t own = code < allele_code::kKeptLong
                                          ? code
                                          : allele_code_of(k, later.allele_text(k, code));
            record_homozygous_call(first_allele_[k], second_allele_[k], own);
        }
        // The later piece does not say which alleles went beyond its first, so its mark is carried
        // over as it is.
        if (later_second == allele_code::kMoreThanTwo)
            second_allele_[k] = allele_code::kMoreThanTwo;
    }
    // Indexes in the later piece start at 0 and are shifted by the lines before it: after 100
    // lines, its index 3 becomes 103. This must run before lines_ grows.
    for (std::uint64_t line : later.inferred_male_lines_)
        inferred_male_lines_.push_back(lines_ + line);
    lines_ += later.lines_;
    given_males_ += later.given_males_;
    male_id_bytes_ += later.male_id_bytes_;
    given_females_ += later.given_females_;
    inferred_females_ += later.inferred_females_;
    ignored_ += later.ignored_;
    return true;
}

}  // namespace brenn
