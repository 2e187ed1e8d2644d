/*
 * Implements the checked formats with one scanner shared by apply and placeholders, so both read a
 * format identically. scan walks the string once and hands out each literal run and each
 * recognised placeholder, together with its position and its exact written text. apply substitutes
 * a value or copies the text back, while placeholders only records the placeholder.
 */
#include "TextFormat.h"

#include <functional>

namespace pagrex::TextFormat {

namespace {

struct Placeholder
{
    int position; // from 1
    char kind; // 'd' or 's'
};

// Splits format into literal text and placeholders, in order.
void scan(const QString &format, const std::function<void(QStringView)> &literal,
          const std::function<void(const Placeholder &, QStringView written)> &placeholder)
{
    // Counts only unpositioned placeholders. In "%2$s of %d" the %d gets position 1, so the values
    // [3, "x"] give "x of 3".
    int nextPosition = 1;
    qsizetype index = 0;
    while (index < format.size()) {
        const qsizetype percent = format.indexOf(QLatin1Char('%'), index);
        if (percent < 0) {
            literal(QStringView(format).mid(index));
            return;
        }
        literal(QStringView(format).mid(index, percent - index));
        qsizetype cursor = percent + 1;
        if (cursor < format.size() && format[cursor] == QLatin1Char('%')) {
            literal(u"%");
            index = cursor + 1;
            continue;
        }
        int position = 0;
        qsizetype digitsEnd = cursor;
        // At most three digits are read. "%1234$s" stops before the 4 and finds no "$" there, so
        // the % is copied as a literal.
        while (digitsEnd < format.size() && format[digitsEnd].isDigit() && digitsEnd - cursor < 3)
            ++digitsEnd;
        if (digitsEnd > cursor && digitsEnd < format.size() && format[digitsEnd] == QLatin1Char('$')) {
            position = QStringView(format).mid(cursor, digitsEnd - cursor).toInt();
            cursor = digitsEnd + 1;
        }
        const QChar kind = cursor < format.size() ? format[cursor] : QChar();
        // A positioned placeholder needs a position above zero, so "%0$s" is copied as text. An
        // unpositioned one is accepted only when its kind follows the % directly.
        if ((kind == QLatin1Char('d') || kind == QLatin1Char('s')) && (position > 0 || cursor == percent + 1)) {
            if (position == 0)
                position = nextPosition++;
            placeholder({position, char(kind.unicode())}, QStringView(format).mid(percent, cursor + 1 - percent));
            index = cursor + 1;
        } else {
            literal(u"%");
            // Scanning resumes right after the %, so the characters that followed it are read
            // again as ordinary text.
            index = percent + 1;
        }
    }
}

} // namespace

QString apply(const QString &format, const std::vector<Argument> &arguments)
{
    QString result;
    result.reserve(format.size());
    scan(
        format, [&](QStringView text) { result += text; },
        [&](const Placeholder &placeholder, QStringView written) {
            // Positions start at 1, so this index is never negative.
            const auto index = std::size_t(placeholder.position - 1);
            if (index >= arguments.size()) {
                result += written;
                return;
            }
            const Argument &argument = arguments[index];
            if (placeholder.kind == 'd' && std::holds_alternative<std::int64_t>(argument))
                result += QString::number(std::get<std::int64_t>(argument));
            else if (placeholder.kind == 's' && std::holds_alternative<QString>(argument))
                result += std::get<QString>(argument);
            else
                result += written;
        });
    return result;
}

std::map<int, char> placeholders(const QString &format)
{
    std::map<int, char> found;
    scan(
        format, [](QStringView) {},
        [&](const Placeholder &placeholder, QStringView) { found[placeholder.position] = placeholder.kind; });
    return found;
}

} // namespace pagrex::TextFormat
