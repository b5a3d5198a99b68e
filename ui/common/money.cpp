/*
 * Formats Rupiah amounts as Indonesian text and parses typed text back into amounts. Formatting
 * works on the unsigned magnitude, so even the most negative Amount can be written, and groups
 * digits with dots inside a fixed buffer. The compact and spelled-out forms build on that same
 * magnitude. Entry editing runs in a fixed order: editAmountText may drop the digit ahead of a
 * deleted dot, sanitizeRupiahInput cleans the text, and sanitizedCursorPosition counts digits
 * against that same cleaned text, so the two must keep identical rules. parseRupiah is strict and
 * throws MoneyError; parseRupiahInput wraps it and gives nullopt instead.
 */
#include "ui/common/money.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace lumora::money {

namespace {

quint64 magnitude(Amount value)
{
    // Negating INT64_MIN overflows; the unsigned form holds its magnitude.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

// lead is the size of the first, short group, and a dot goes before every index whose distance
// from lead is a multiple of three. For "1250000", lead is 1, so dots go before indexes 1 and 4,
// giving "1.250.000". For "123456", lead is 0; index 0 is skipped and the result is "123.456".
QString groupDigitText(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i - lead) % 3 == 0)
            out.append(QLatin1Char('.'));
        out.append(digits.at(i));
    }
    return out;
}

// The grouped digits of `value` behind `prefix`, written backwards into one
// buffer: lists format thousands of amounts.
QString groupMagnitude(quint64 value, const char* prefix = "")
{
    // The largest magnitude has 20 digits, which need 6 dots, and the longest prefix passed here
    // is "-Rp" at 3 characters. That is 29 characters, within 40.
    char buffer[40];
    char* p = buffer + sizeof buffer;
    int written = 0;
    // A do-while loop, so that zero is still written as "0".
    do {
        // Dots are counted from the right. For 1250000 the loop writes 000, a dot, 052, a dot and
        // 1, all backwards, which reads "1.250.000".
        if (written != 0 && written % 3 == 0)
            *--p = '.';
        *--p = char('0' + value % 10);
        value /= 10;
        ++written;
    } while (value != 0);
    const size_t prefixLength = std::strlen(prefix);
    p -= prefixLength;
    std::memcpy(p, prefix, prefixLength);
    return QString::fromLatin1(p, buffer + sizeof buffer - p);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Index 0 is never read by the code below; entries 1 to 9 are the digit words.
const char* const kDigitWords[] = {"",     "satu", "dua",   "tiga",    "empat",
                                   "lima", "enam", "tujuh", "delapan", "sembilan"};

// Requires n below 1000, since hundreds indexes kDigitWords. Hundreds of 1 read "seratus", 10
// reads "sepuluh", 11 reads "sebelas", 12 to 19 read "<digit> belas", and 20 and up read "<tens>
// puluh <unit>". For example, 250 gives "dua ratus lima puluh", and 0 adds nothing.
void appendBelowThousand(QStringList& words, quint64 n)
{
    const quint64 hundreds = n / 100;
    if (hundreds == 1) {
        words << QStringLiteral("seratus");
    } else if (hundreds > 1) {
        words << QLatin1String(kDigitWords[hundreds]) << QStringLiteral("ratus");
    }
    const quint64 t = n % 100;
    if (t == 10) {
        words << QStringLiteral("sepuluh");
    } else if (t == 11) {
        words << QStringLiteral("sebelas");
    } else if (t >= 12 && t <= 19) {
        words << QLatin1String(kDigitWords[t - 10]) << QStringLiteral("belas");
    } else if (t >= 20) {
        words << QLatin1String(kDigitWords[t / 10]) << QStringLiteral("puluh");
        if (t % 10 != 0)
            words << QLatin1String(kDigitWords[t % 10]);
    } else if (t >= 1) {
        words << QLatin1String(kDigitWords[t]);
    }
}

// Peels off the scales from the largest down and spells each count followed by its scale word. For
// 1250000, juta has a count of 1, giving "satu juta". The remainder 250000 gives a ribu count of
// 250, "dua ratus lima puluh ribu", and the final remainder of 0 adds nothing.
void appendWords(QStringList& words, quint64 r)
{
    struct Scale
    {
        quint64 value;
        const char* word;
    };
    static constexpr Scale scales[] = {{1000000000000ULL, "triliun"},
                                       {1000000000ULL, "miliar"},
                                       {1000000ULL, "juta"},
                                       {1000ULL, "ribu"}};
    for (const Scale& scale : scales) {
        const quint64 q = r / scale.value;
        r %= scale.value;
        if (q == 0)
            continue;
        // One thousand is the single word "seribu", whereas one million stays "satu juta".
        if (q == 1 && scale.value == 1000) {
            words << QStringLiteral("seribu");
            continue;
        }
        // Beyond the 15-digit entry limit the count of trillions itself has
        // thousands; spelling it whole keeps the text readable.
        if (q >= 1000)
            appendWords(words, q);
        else
            appendBelowThousand(words, q);
        words << QLatin1String(scale.word);
    }
    // What is left is below 1000 once the ribu scale has been removed.
    appendBelowThousand(words, r);
}

} // namespace

QString enterAmountMessage()
{
    return QStringLiteral("Masukkan jumlah dalam Rupiah (angka utuh).");
}

QString groupDigits(Amount amount)
{
    return groupMagnitude(magnitude(amount), amount < 0 ? "-" : "");
}

QString formatRupiah(Amount amount)
{
    // The sign goes ahead of "Rp", so -75000 gives "-Rp75.000".
    return groupMagnitude(magnitude(amount), amount < 0 ? "-Rp" : "Rp");
}

// The largest unit the magnitude reaches wins. One decimal is kept, truncated rather than rounded,
// and left out when it is zero. For 1250000, tenths = 1250000 / 100000 = 12, giving "Rp1,2 jt".
// For 1234567890, the result is "Rp1,2 M".
QString formatRupiahCompact(Amount amount)
{
    const quint64 a = magnitude(amount);
    QString out = amount < 0 ? QStringLiteral("-Rp") : QStringLiteral("Rp");
    struct Unit
    {
        quint64 threshold;
        const char* label;
    };
    static constexpr Unit units[] = {{1000000000ULL, "M"}, {1000000ULL, "jt"}, {1000ULL, "rb"}};
    for (const Unit& unit : units) {
        if (a < unit.threshold)
            continue;
        // floor(a * 10 / u) without the multiplication that could overflow.
        const quint64 tenths = a / (unit.threshold / 10);
        out += groupMagnitude(tenths / 10);
        if (const quint64 digit = tenths % 10; digit != 0) {
            out += QLatin1Char(',');
            out += QChar(QLatin1Char('0').unicode() + int(digit));
        }
        out += QLatin1Char(' ');
        out += QLatin1String(unit.label);
        return out;
    }
    // Below 1000 there is nothing to group, so 750 gives "Rp750".
    out += QString::number(a);
    return out;
}

// Everything from the first comma onward is dropped as a fraction, and every non-digit is removed,
// including dots, letters and a minus sign. Leading zeros are then stripped. For example,
// "Rp01.250.000,50" gives "1250000", which becomes "1.250.000". Input with no digits gives "", and
// input of zeros only gives "0".
QString sanitizeRupiahInput(const QString& raw)
{
    const qsizetype comma = raw.indexOf(QLatin1Char(','));
    const QStringView whole = comma < 0 ? QStringView(raw) : QStringView(raw).left(comma);
    QString digits;
    digits.reserve(whole.size());
    for (QChar c : whole) {
        if (isAsciiDigit(c))
            digits.append(c);
    }
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits.at(firstNonZero) == QLatin1Char('0'))
        ++firstNonZero;
    if (digits.isEmpty())
        return {};
    if (firstNonZero == digits.size())
        return QStringLiteral("0");
    // Keeps only the first kMaxEntryDigits significant digits, so extra digits typed at the end
    // are dropped.
    digits = digits.mid(firstNonZero, kMaxEntryDigits);
    return groupDigitText(digits);
}

// Counts the digits before the caret, takes off the leading zeros that cleaning strips, clamps the
// result to the digits kept, then returns the position just after that digit in the cleaned text.
// For raw "1.2350.000" with the caret at 5, four digits come before the caret. The cleaned text is
// "12.350.000", and its fourth digit ends at 5.
int sanitizedCursorPosition(const QString& raw, int cursor)
{
    const qsizetype comma = raw.indexOf(QLatin1Char(','));
    const qsizetype end = comma < 0 ? raw.size() : comma;
    qsizetype digitCount = 0;
    qsizetype leadingZeros = 0;
    qsizetype digitsBeforeCursor = 0;
    bool seenNonZero = false;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = raw.at(i);
        if (!isAsciiDigit(c))
            continue;
        ++digitCount;
        if (i < cursor)
            ++digitsBeforeCursor;
        if (!seenNonZero && c == QLatin1Char('0'))
            ++leadingZeros;
        else
            seenNonZero = true;
    }
    if (digitCount == 0)
        return 0;
    // For input of zeros only the cleaned text is "0", so all but one zero count as leading.
    if (!seenNonZero)
        leadingZeros = digitCount - 1; // a lone "0" stays
    const qsizetype kept = std::min<qsizetype>(digitCount - leadingZeros, kMaxEntryDigits);
    const qsizetype wanted =
        std::clamp<qsizetype>(digitsBeforeCursor - leadingZeros, 0, kept);
    if (wanted == 0)
        return 0;
    // Walk the grouped text (dots every three digits) to the wanted digit.
    const QString clean = sanitizeRupiahInput(raw);
    qsizetype seen = 0;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        if (isAsciiDigit(clean.at(i)) && ++seen == wanted)
            return int(i + 1);
    }
    return int(clean.size());
}

AmountEdit editAmountText(const QString& previous, const QString& raw, int cursor)
{
    QString text = raw;
    // Matches exactly one character removed at cursor, where that character was a dot and a digit
    // sits just before it. For previous "1.250" and raw "1250" with cursor 1, the 1 is removed,
    // giving "250" with the caret at 0. previous.at(cursor) stays in range because previous is one
    // character longer than raw.
    if (raw.size() + 1 == previous.size() && cursor > 0 && cursor <= raw.size() &&
        previous.at(cursor) == QLatin1Char('.') &&
        QStringView(previous).left(cursor) == QStringView(raw).left(cursor) &&
        QStringView(previous).mid(cursor + 1) == QStringView(raw).mid(cursor) &&
        isAsciiDigit(raw.at(cursor - 1))) {
        text.remove(cursor - 1, 1);
        --cursor;
    }
    return {sanitizeRupiahInput(text), sanitizedCursorPosition(text, cursor)};
}

namespace {
// Digits only, or 1 to 3 digits followed by groups of "." and three digits.
bool isAmountShape(QStringView s)
{
    const qsizetype firstDot = s.indexOf(QLatin1Char('.'));
    const QStringView head = firstDot < 0 ? s : s.left(firstDot);
    if (head.isEmpty() || !std::all_of(head.begin(), head.end(), isAsciiDigit))
        return false;
    if (firstDot < 0)
        return true;
    // Once dots appear, the first group may hold at most three digits, so "1250.000" is rejected.
    if (head.size() > 3)
        return false;
    QStringView rest = s.mid(firstDot);
    // Each later group is exactly a dot and three digits, so "1.25" and "1.2500" fail.
    if (rest.size() % 4 != 0)
        return false;
    for (qsizetype i = 0; i < rest.size(); i += 4) {
        if (rest.at(i) != QLatin1Char('.') || !isAsciiDigit(rest.at(i + 1)) ||
            !isAsciiDigit(rest.at(i + 2)) || !isAsciiDigit(rest.at(i + 3)))
            return false;
    }
    return true;
}
} // namespace

Amount parseRupiah(const QString& text)
{
    // Trims the text and drops a case-insensitive "rp" prefix, then removes all inner whitespace,
    // so "Rp 1.000" becomes "1.000". A minus sign fails the shape check and gives the enter-amount
    // message.
    QStringView s = QStringView(text).trimmed();
    if (s.startsWith(QLatin1String("rp"), Qt::CaseInsensitive))
        s = s.mid(2);
    QString compact;
    compact.reserve(s.size());
    for (QChar c : s) {
        if (!c.isSpace())
            compact.append(c);
    }
    if (compact.isEmpty())
        throw MoneyError(enterAmountMessage());
    // A comma anywhere is reported as a fraction, before the shape is checked, so "1.000,5" gets
    // fractionMessage rather than the general message.
    if (compact.contains(QLatin1Char(',')))
        throw MoneyError(fractionMessage());
    if (!isAmountShape(compact))
        throw MoneyError(enterAmountMessage());
    Amount value = 0;
    for (QChar c : std::as_const(compact)) {
        if (c == QLatin1Char('.'))
            continue;
        // The GCC/Clang overflow builtins catch text whose digits exceed Amount's range, and that
        // text throws unsafeMessage.
        if (__builtin_mul_overflow(value, Amount(10), &value) ||
            __builtin_add_overflow(value, Amount(c.unicode() - '0'), &value))
            throw MoneyError(unsafeMessage());
    }
    return value;
}

std::optional<Amount> parseRupiahInput(const QString& text, const ParseInputOptions& options)
{
    // Blank text returns options.empty without parsing, and that value may itself be nullopt.
    if (text.trimmed().isEmpty())
        return options.empty;
    Amount value = 0;
    try {
        value = parseRupiah(text);
    } catch (const MoneyError&) {
        return std::nullopt;
    }
    // A value that parses but lies outside isSafeAmount, or below options.min, is treated like
    // invalid text. With min 1, "0" gives nullopt.
    if (!isSafeAmount(value) || value < options.min)
        return std::nullopt;
    return value;
}

QString spellRupiah(Amount amount)
{
    QStringList words;
    appendWords(words, magnitude(amount));
    // A zero magnitude produces no words, so the result is spelled "nol".
    QString text = words.isEmpty() ? QStringLiteral("nol") : words.join(QLatin1Char(' '));
    if (amount < 0)
        text.prepend(QStringLiteral("minus "));
    text += QStringLiteral(" rupiah");
    // text is never empty at this point, because " rupiah" has just been appended. For -1000 the
    // result is "Minus seribu rupiah".
    text[0] = text.at(0).toUpper();
    return text;
}

} // namespace lumora::money
