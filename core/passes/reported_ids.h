#pragma once

// The IDs a worker of the second pass collects for the heterozygous and missing reports while
// it encodes a chunk's men, kept apart from the reports' lists until the chunk is collected in
// sample order: workers finish chunks in any order, and the lists must read in sample order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "passes/snp_table.h"

namespace brenn {

// The sample IDs that a chunk's men add to the reports, in sample order; each man's ID is
// stored once however many SNPs list it.
class ReportedIds {
  public:
    void clear() {
        ids_.clear();
        entries_.clear();
    }
    void start_line(std::string_view id) {
        id_ = id;
        id_stored_ = false;
    }
    void add(std::uint32_t snp, bool missing) {
        if (!id_stored_) {
            id_begin_ = ids_.size();
            ids_ += id_;
            id_stored_ = true;
        }
        entries_.push_back({snp, missing, id_begin_, id_.size()});
    }
    // Appends the IDs to the reports' lists.
    void move_to(ReportedSamples& reported) const {
        for (const Entry& e : entries_) {
            auto& list = e.missing ? reported.missing_male_ids : reported.heterozygous_male_ids;
            list[e.snp].add(std::string_view(ids_.data() + e.id_begin, e.id_size));
        }
    }

  private:
    struct Entry {
        std::uint32_t snp;
        bool missing;  // else heterozygous
        std::size_t id_begin;
        std::size_t id_size;
    };
    std::string ids_;
    std::vector<Entry> entries_;
    std::string_view id_;
    bool id_stored_ = false;
    std::size_t id_begin_ = 0;
};

}  // namespace brenn
