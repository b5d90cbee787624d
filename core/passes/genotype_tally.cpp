/*
 * Gathers per-SNP counts of missing and heterozygous males and called females, along with the
 * alleles of homozygous males in order of first sight. Text samples go straight into the 16-bit
 * counters and allele state, while coded men wait in coded_men_ until a fold. The counters are
 * emptied into totals_ at intervals, so a result is the sum of both. Anything that depends on
 * allele order must settle the waiting men first; merge_following applies the same rule to whole
 * tallies of consecutive stretches of samples.
 */
#include "passes/genotype_tally.h"

#include <algorithm>

#include "genotypes/ped_source.h"
#include "passes/tally_kernels.h"

namespace brenn {

// Fixes the pair count for the whole tally. totals_ is left empty until the first flush or merge.
void GenotypeTally::size_for(std::size_t pairs) {
    first_allele_.assign(pairs, allele_code::kNone);
    second_allele_.assign(pairs, allele_code::kNone);
    missing_males_.assign(pairs, 0);
    heterozygous_males_.assign(pairs, 0);
    called_females_.assign(pairs, 0);
    has_first_sample_ = true;
}

// Sets the pair count ahead of the first sample, which then no longer sets it from its own field
// count. Once the size is fixed, this does nothing.
void GenotypeTally::expect_pairs(std::size_t pairs) {
    if (!has_first_sample_)
        size_for(pairs);
}

void GenotypeTally::flush_counts() {
    // Pending men count among the samples since the flush: in the counters before they move on.
    fold_code_counts();
    // With no samples since the last flush the counters are all zero, and totals_ is not sized
    // here either.
    if (samples_since_flush_ == 0)
        return;
    // The first flush creates the totals as zeros; later ones keep their size and add to them.
    totals_.resize(snp_count());
    for (std::size_t k = 0; k < totals_.size(); ++k) {
        totals_[k].missing_males += missing_males_[k];
        totals_[k].heterozygous_males += heterozygous_males_[k];
        totals_[k].called_females += called_females_[k];
        missing_males_[k] = 0;
        heterozygous_males_[k] = 0;
        called_females_[k] = 0;
    }
    samples_since_flush_ = 0;
}

void GenotypeTally::tally_fixed_stride(SampleClass cls, const unsigned char* pairs) {
    if (cls == SampleClass::Male)
        tally_male_pairs(pairs, snp_count(), first_allele_.data(), second_allele_.data(),
                         missing_males_.data(), heterozygous_males_.data());
    else if (cls == SampleClass::Female)
        tally_female_pairs(pairs, snp_count(), called_females_.data());
}

// The pairs of any other line, field by field.
PedLineFault GenotypeTally::tally_fields(SampleClass cls, const FieldCursor& cursor) {
    const std::size_t pairs = snp_count();
    switch (cls) {
        case SampleClass::Male:
            return walk_allele_pairs(
                cursor, pairs, [this](std::size_t k, std::string_view a, std::string_view b) {
                    const PairFacts p = pair_facts(a, b);
                    missing_males_[k] += missing_male_call(p);
                    heterozygous_males_[k] += heterozygous_male_call(p);
                    // A code is asked for only on a homozygous call, since allele_code_of may use
                    // up one of the SNP's two places for long alleles.
                    if (homozygous_male_call(p))
                        record_homozygous_call(first_allele_[k], second_allele_[k],
                                               allele_code_of(k, a));
                });
        case SampleClass::Female:
            return walk_allele_pairs(cursor, pairs,
                                     [this](std::size_t k, std::string_view a, std::string_view b) {
                                         called_females_[k] += female_call(pair_facts(a, b));
                                     });
        case SampleClass::Ignored:
            break;
    }
    // An ignored sample adds to no counter, but its line is still walked so that a fault in its
    // shape is reported.
    return walk_allele_pairs(cursor, pairs, [](std::size_t, std::string_view, std::string_view) {});
}

PedLineFault GenotypeTally::add_line(std::string_view line) {
    SampleRecord record;
    std::size_t fields = 0;
    if (!ped_sample_record(line, record, fields))
        return ped_shape_fault(fields, snp_count());
    return add_sample(record);
}

GenotypeTally::SampleClass GenotypeTally::sample_class(std::string_view sex,
                                                       std::size_t called_pairs,
                                                       bool& inferred) const {
    inferred = false;
    // A given sex code wins over the call rate, even when sex is inferred for other samples.
    if (sex == "1")
        return SampleClass::Male;
    if (sex == "2")
        return SampleClass::Female;
    if (!infer_sex_)
        return SampleClass::Ignored;
    // Call rate: pairs with neither allele "0", over the sample's own pair count.
    const std::size_t pairs = snp_count();
    // The comparison is strict: at a threshold of 0.5, 5 called pairs of 10 give a female and 6
    // give a male. With no pairs the test is false without dividing by zero.
    const bool male = pairs > 0 && static_cast<double>(called_pairs) / static_cast<double>(pairs) >
                                       female_threshold_;
    inferred = true;
    return male ? SampleClass::Male : SampleClass::Female;
}

// Only a sample without sex code, when sex is inferred, needs its call rate.
bool GenotypeTally::needs_call_rate(std::string_view sex) const {
    // Has to agree with the tests in sample_class: a sample turned down here is passed on with a
    // call count of 0, which must then not be read.
    return infer_sex_ && sex != "1" && sex != "2";
}

void GenotypeTally::count_sample(SampleClass cls, bool inferred, std::string_view id) {
    switch (cls) {
        case SampleClass::Male:
            male_id_bytes_ += id.size();
            // samples_ has not been raised yet, so it is this sample's index counted from 0.
            if (inferred)
                inferred_male_samples_.push_back(samples_);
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
    ++samples_;
    // Runs after the sample's pairs are in the counters. A sample adds at most 1 to a counter, so
    // the interval must stay within what 16 bits can hold.
    if (++samples_since_flush_ == kFlushAfterSamples)
        flush_counts();
}

PedLineFault GenotypeTally::add_sample(const SampleRecord& record) {
    if (record.codes != nullptr) {
        add_coded_sample(record);
        return {};
    }
    // Coded men before this sample come first in the allele order.
    if (coded_men_pending())
        settle();
    FieldCursor cursor(record.pairs);
    if (!has_first_sample_) {
        // The fields are counted on a copy, which leaves the cursor at the first pair for the
        // tally. Eight remaining fields give 4 pairs; seven are a fault, reported with the leading
        // fields added in.
        FieldCursor probe = cursor;
        const std::size_t rest = probe.count_rest();
        if (rest % 2 != 0)
            return ped_shape_fault(kPedLeadingFields + rest, 0);
        size_for(rest / 2);
    }
    const std::size_t pairs = snp_count();
    // Null means the pairs do not have the fixed layout, and the line is then read field by field.
    const unsigned char* fixed = fixed_stride_pairs(cursor, pairs);

    std::size_t called = 0;
    // The class decides which counters the pairs go to, so the call rate must be known before
    // tallying. A line without the fixed layout is therefore walked twice.
    if (needs_call_rate(record.sex)) {
        if (fixed != nullptr) {
            called = count_called_pairs(fixed, pairs);
        } else {
            PedLineFault f = walk_allele_pairs(
                cursor, pairs, [&](std::size_t, std::string_view a, std::string_view b) {
                    called += fully_called(pair_facts(a, b));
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
void GenotypeTally::add_coded_sample(const SampleRecord& record) {
    const CodedPairs& coded = *record.coded;
    // The first table sets the pair count; later tables must cover as many SNPs, because they are
    // read up to that count.
    if (!has_first_sample_)
        size_for(coded.snp_count());
    const std::size_t pairs = snp_count();
    const std::size_t called =
        needs_call_rate(record.sex) ? count_called_codes(record.codes, coded, pairs) : 0;
    bool inferred = false;
    const SampleClass cls = sample_class(record.sex, called, inferred);
    // Men are held back because their alleles need an order; women only add to a counter and are
    // tallied at once.
    if (cls == SampleClass::Male)
        count_coded_man(record.codes, coded);
    else if (cls == SampleClass::Female)
        tally_female_codes(record.codes, coded, pairs, called_females_.data());
    count_sample(cls, inferred, record.id);
}

void GenotypeTally::count_coded_man(const std::uint8_t* codes, const CodedPairs& coded) {
    if (!coded_men_.same_table(coded)) {
        // Codes have a meaning only within their table, so counts and alleles are both folded
        // before use_table overwrites the masks. For the very first man nothing is pending and
        // this does nothing.
        settle();
        coded_men_.use_table(coded, snp_count());
    } else if (coded_men_.full()) {
        // Only the byte counters are full after 255 men. The table stays the same, so the alleles
        // can go on waiting.
        fold_code_counts();
    }
    coded_men_.count(codes);
}

// The men counted since the last fold, into the missing and heterozygous counters.
void GenotypeTally::fold_code_counts() {
    coded_men_.fold_counts(missing_males_.data(), heterozygous_males_.data());
}

void GenotypeTally::settle() {
    // The order matters: folding the counts records which codes came, and fold_alleles needs that.
    fold_code_counts();
    coded_men_.fold_alleles(first_allele_.data(), second_allele_.data());
}

// A one-character allele is its own code. Longer ones get kKeptLong or the code after it, with the
// text at 2 * k + slot, so SNP 3 uses entries 6 and 7. The caller must record the returned code,
// or the next new long allele may be given the same place.
std::uint16_t GenotypeTally::allele_code_of(std::size_t k, std::string_view allele) {
    if (allele.size() == 1)
        return static_cast<unsigned char>(allele[0]);
    const std::uint16_t first = first_allele_[k];
    const std::uint16_t second = second_allele_[k];
    for (std::uint16_t slot = 0; slot < 2; ++slot) {
        const auto code = static_cast<std::uint16_t>(allele_code::kKeptLong + slot);
        // Stored text counts only while the SNP's state holds the code of that place.
        if ((first == code || second == code) && long_alleles_[2 * k + slot] == allele)
            return code;
    }
    // A long allele new to this SNP: a code of its own if the SNP may still keep it.
    if (second != allele_code::kNone)
        return allele_code::kOtherLong;
    for (std::uint16_t slot = 0; slot < 2; ++slot) {
        const auto code = static_cast<std::uint16_t>(allele_code::kKeptLong + slot);
        // Takes the place the first allele does not use: after "A" a long allele gets kKeptLong,
        // after a long allele in kKeptLong it gets the next code.
        if (first != code) {
            long_alleles_[2 * k + slot] = allele;
            return code;
        }
    }
    return allele_code::kOtherLong;
}

std::string GenotypeTally::allele_text(std::size_t k, std::uint16_t code) const {
    // Below kKeptLong the code is the character itself. The two kept codes lead to the stored
    // text, and any other code gives an empty string.
    if (code < allele_code::kKeptLong)
        return std::string(1, static_cast<char>(code));
    if (code == allele_code::kKeptLong || code == allele_code::kKeptLong + 1)
        return long_alleles_.at(2 * k + (code - allele_code::kKeptLong));
    return {};
}

SnpTally GenotypeTally::snp(std::size_t k) const {
    if (coded_men_pending()) {
        // This method is const, so waiting men are settled in a copy. The whole tally is copied on
        // each such call, which makes settling beforehand much cheaper when many SNPs are read.
        GenotypeTally settled = *this;
        settled.settle();
        return settled.snp(k);
    }
    SnpTally t;
    // Before the first flush or merge there are no totals, and the counters alone hold the result.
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

// `later` must hold the samples that directly follow this tally's own, since allele order and
// sample indexes build on that.
bool GenotypeTally::merge_following(const GenotypeTally& later) {
    if (later.coded_men_pending()) {
        GenotypeTally settled = later;
        settled.settle();
        return merge_following(settled);
    }
    if (!later.has_first_sample_)
        return true;
    if (!has_first_sample_) {
        *this = later;
        return true;
    }
    // Checked before anything is changed, so a refused merge leaves this tally as it was.
    if (later.snp_count() != snp_count())
        return false;
    // This tally's own men come first in the allele order.
    settle();
    flush_counts();
    const std::size_t n = snp_count();
    // flush_counts may have returned before sizing the totals, so they are sized here as well.
    totals_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The later counters are added to the wider totals and not to this tally's 16-bit
        // counters, which two pieces together could overflow.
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
        // First before second keeps the order in which the later piece saw them.
        for (std::uint16_t code : {later_first, later_second}) {
            if (code == allele_code::kNone || code == allele_code::kMoreThanTwo)
                continue;
            // Codes of long alleles are places within one tally, so the text is looked up and
            // coded anew. If kKeptLong is "AT" here and "ATT" in the later piece, "ATT" becomes
            // kKeptLong + 1 here. For the same reason the shortcut above accepts only codes below
            // kKeptLong.
            const std::uint16_t own = code < allele_code::kKeptLong
                                          ? code
                                          : allele_code_of(k, later.allele_text(k, code));
            record_homozygous_call(first_allele_[k], second_allele_[k], own);
        }
        // The mark has replaced the later piece's second allele, so it must be carried over: with
        // "A" here and "A" plus the mark there, the loop alone would leave a single allele.
        if (later_second == allele_code::kMoreThanTwo)
            second_allele_[k] = allele_code::kMoreThanTwo;
    }
    // The later indexes start at 0, so they are shifted by the samples before them: index 5 after
    // 1000 samples becomes 1005. This has to come before samples_ is raised.
    for (std::uint64_t sample : later.inferred_male_samples_)
        inferred_male_samples_.push_back(samples_ + sample);
    samples_ += later.samples_;
    given_males_ += later.given_males_;
    male_id_bytes_ += later.male_id_bytes_;
    given_females_ += later.given_females_;
    inferred_females_ += later.inferred_females_;
    ignored_ += later.ignored_;
    return true;
}

}  // namespace brenn
