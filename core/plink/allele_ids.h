#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brenn {

// Small numbers for allele texts, so that per-SNP tallies hold integers instead of strings.
// A one-byte allele (the usual A, C, G, T, I, D, 1, 2) is its own byte value and needs no
// lookup; longer alleles are numbered from 256 in order of first sight.
class AlleleIds {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::uint32_t id_of(std::string_view allele) {
        if (allele.size() == 1)
            return static_cast<unsigned char>(allele[0]);
        auto it = long_ids_.find(allele);
        if (it != long_ids_.end())
            return it->second;
        const auto id = static_cast<std::uint32_t>(kFirstLongId + long_texts_.size());
        long_texts_.emplace_back(allele);
        long_ids_.emplace(long_texts_.back(), id);
        return id;
    }

    std::string text_of(std::uint32_t id) const {
        if (id == kNone)
            return {};
        if (id < kFirstLongId)
            return std::string(1, static_cast<char>(id));
        return long_texts_[id - kFirstLongId];
    }

  private:
    static constexpr std::uint32_t kFirstLongId = 256;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::string> long_texts_;
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> long_ids_;
};

}  // namespace brenn
