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

    // Skips up to `n` fields; returns how many were there.
    std::size_t skip(std::size_t n) {
        std::string_view ignored;
        std::size_t done = 0;
        while (done < n && next(ignored))
            ++done;
        return done;
    }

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
