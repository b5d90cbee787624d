#pragma once

#include <QString>
#include <optional>

namespace brenn {

// The thresholds of the PLINK panel are rates typed by the user.

// The number in a threshold text: decimal notation in the system locale, else in the C locale;
// nothing when the text is no number.
std::optional<double> threshold_number(const QString& text);

// A threshold is a rate from 0 to 1, both included (NaN is not one).
bool is_rate(double value);

// The text Submit hands on for a threshold field: `default_text` when the field is empty or
// holds a number outside 0..1; otherwise the field's text, even when it is no number.
QString threshold_text_or_default(const QString& text, const QString& default_text);

// The value handed to the job: the text's number, 0 when it is no number.
double threshold_value(const QString& text);

}  // namespace brenn
