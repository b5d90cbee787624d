#include "thresholds.h"

#include <QLocale>

namespace brenn {

std::optional<double> threshold_number(const QString& text) {
    bool ok = false;
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool is_rate(double value) {
    return value >= 0.0 && value <= 1.0;
}

QString threshold_text_or_default(const QString& text, const QString& default_text) {
    if (text.isEmpty())
        return default_text;
    const std::optional<double> value = threshold_number(text);
    if (value && !is_rate(*value))
        return default_text;
    return text;
}

double threshold_value(const QString& text) {
    return threshold_number(text).value_or(0.0);
}

}  // namespace brenn
