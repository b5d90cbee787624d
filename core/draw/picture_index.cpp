#include "draw/picture_index.h"

#include <charconv>
#include <cmath>

namespace brenn::draw {

namespace {

// The value of ` name="..."` in a record, unescaped; empty when absent.
std::string attribute(std::string_view record, std::string_view name) {
    const std::string key = ' ' + std::string(name) + "=\"";
    const std::size_t start = record.find(key);
    if (start == std::string_view::npos)
        return {};
    const std::size_t begin = start + key.size();
    const std::size_t end = record.find('"', begin);
    const std::string_view raw = record.substr(begin, end - begin);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            value += raw[i];
            continue;
        }
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool replaced = false;
        for (const auto& [entity, c] : kEntities)
            if (raw.substr(i).starts_with(entity)) {
                value += c;
                i += entity.size() - 1;
                replaced = true;
                break;
            }
        if (!replaced)
            value += '&';
    }
    return value;
}

double number(std::string_view record, std::string_view name) {
    const std::string text = attribute(record, name);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<std::size_t> PictureIndex::taxon_at(double x, double y, double slack) const {
    std::optional<std::size_t> best;
    double best_distance = 0;
    for (std::size_t i = 0; i < taxa.size(); ++i) {
        const PictureTaxon& t = taxa[i];
        const double d = std::hypot(x - t.x, y - t.y);
        if (d > t.r + (t.median ? slack : 0))
            continue;
        if (!best || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

std::optional<std::size_t> PictureIndex::text_at(double x, double y) const {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (x >= texts[i].left && x <= texts[i].right && y >= texts[i].top && y <= texts[i].bottom)
            return i;
    return std::nullopt;
}

PictureIndex index_picture(std::string_view svg) {
    PictureIndex index;
    std::size_t pos = 0;
    while (pos < svg.size()) {
        std::size_t end = svg.find('\n', pos);
        if (end == std::string_view::npos)
            end = svg.size();
        const std::string_view line = svg.substr(pos, end - pos);
        pos = end + 1;
        if (line.starts_with("<svg ")) {
            index.width = number(line, "width");
            index.height = number(line, "height");
        } else if (line.starts_with("<text class=\"marker\"") ||
                   line.starts_with("<text class=\"count\"")) {
            // The box of a middle-anchored text, half an em a character (as the window needs
            // it to pick the text up, not to place it).
            const std::size_t open = line.find('>'), close = line.rfind("</text>");
            const double size = number(line, "font-size");
            const double chars =
                open != std::string_view::npos && close > open ? double(close - open - 1) : 1;
            const double x = number(line, "x"), y = number(line, "y");
            PictureText t;
            t.kind = line.starts_with("<text class=\"marker\"") ? 0 : 1;
            t.link = static_cast<std::size_t>(number(line, "data-link"));
            t.left = x - chars * size * 0.3;
            t.right = x + chars * size * 0.3;
            t.top = y - size;
            t.bottom = y + size / 3;
            index.texts.push_back(t);
        } else if (line.starts_with("<line class=\"link\"")) {
            ++index.links;
        } else if (line.starts_with("<circle class=\"taxon\"") ||
                   line.starts_with("<circle class=\"median\"")) {
            PictureTaxon t;
            t.median = line.starts_with("<circle class=\"median\"");
            t.name = attribute(line, "data-taxon");
            t.frequency = attribute(line, "data-frequency");
            t.groups = attribute(line, "data-groups");
            t.haplogroups = attribute(line, "data-haplogroups");
            t.x = number(line, "cx");
            t.y = number(line, "cy");
            t.r = number(line, "r");
            index.taxa.push_back(std::move(t));
        }
    }
    return index;
}

}  // namespace brenn::draw
