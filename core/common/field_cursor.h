#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace brenn {

// Walks the white-space separated fields of one PED or MAP line without copying: each field
// is a view into the line. The byte table keeps the inner loops free of branches on the
// separator set (blank, tab, LF, VT, FF, CR; bytes of 0x80 and above are field bytes).
class FieldCursor {
  public:
    explicit FieldCursor(std::string_view line)
        : p_(line.data()), end_(line.data() + line.size()) {}

    // The next field; false when the line has no more.
    bool next(std::string_view& field) {
        while (p_ < end_ && is_separator(*p_))
            ++p_;
        if (p_ == end_)
            return false;
        const char* start = p_;
        ++p_;
        while (p_ < end_ && !is_separator(*p_))
            ++p_;
        field = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return true;
    }

    // The usual shape of an allele pair, " a b" with one-byte alleles and one separator
    // before each, read in one step; false (and nothing consumed) for any other shape, which
    // next() then reads.
    bool next_short_pair(char& a, char& b) {
        if (end_ - p_ < 4)
            return false;
        const auto* q = reinterpret_cast<const unsigned char*>(p_);
        // Bytes above 0x20 are never separators.
        if (!is_separator(p_[0]) || q[1] <= 0x20 || !is_separator(p_[2]) || q[3] <= 0x20)
            return false;
        if (end_ - p_ > 4 && !is_separator(p_[4]))
            return false;
        a = p_[1];
        b = p_[3];
        p_ += 4;
        return true;
    }

    // Where the cursor stands, and the bytes left before any trailing separators.
    const char* position() const { return p_; }
    std::size_t trimmed_rest_size() const {
        const char* e = end_;
        while (e > p_ && is_separator(e[-1]))
            --e;
        return static_cast<std::size_t>(e - p_);
    }
    // Moves on to `p`, which must lie between the position and the end of the line.
    void move_to(const char* p) { p_ = p; }

    // Counts the fields that are left, consuming them.
    std::size_t count_rest() {
        std::string_view ignored;
        std::size_t n = 0;
        while (next(ignored))
            ++n;
        return n;
    }

  private:
    static bool is_separator(char c) { return kSeparator[static_cast<unsigned char>(c)]; }

    static constexpr std::array<bool, 256> kSeparator = [] {
        std::array<bool, 256> t{};
        for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
            t[c] = true;
        return t;
    }();

    const char* p_;
    const char* end_;
};

}  // namespace brenn
