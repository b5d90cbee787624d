#include "tab_font.h"

#include <QFont>
#include <QFontMetrics>

namespace brenn {

namespace {

int text_width(const QString& text, const QString& family, int point_size) {
    return QFontMetrics(QFont(family, point_size)).horizontalAdvance(text);
}

}  // namespace

std::optional<int> fitting_point_size(const QString& text, int width, const QString& family,
                                      int start_size, int smallest_size) {
    if (text_width(text, family, start_size) <= width)
        return std::nullopt;
    for (int size = start_size; size > smallest_size; --size) {
        if (text_width(text, family, size) <= width)
            return size;
    }
    return smallest_size;
}

}  // namespace brenn
