/*
 * Data-driven QtTest checks for the Rupiah money helpers. They cover formatting amounts as full,
 * compact and digit-grouped text, turning QVariant and JSON values into integer amounts,
 * overflow-checked sums, cleaning and caret tracking for a live input field, strict and lenient
 * parsing, and spelling amounts out in words. Each *_data slot builds a table that the slot with
 * the same base name reads with QFETCH, running once per table row. Failures are compared by
 * message: messageOf turns a thrown MoneyError into its text, so an empty expected error means the
 * call must succeed. A seeded random loop then checks that grouping, formatting, parsing and
 * cleaning agree with each other.
 */
#include "ui/common/money.h"

#include <QRandomGenerator>
#include <QTest>

using namespace lumora;
using namespace lumora::money;

namespace {
// Expected message for any value that is not a whole number, which here also covers text, null,
// NaN and comma input.
const QString kFraction = QStringLiteral("Jumlah uang harus integer Rupiah, bukan pecahan.");
// Expected message when a value leaves the safe range or a 64-bit sum would overflow.
const QString kUnsafe = QStringLiteral("Jumlah uang di luar rentang integer aman.");
// Expected message when input text is empty, wrongly grouped, negative or has stray characters.
const QString kEnter = QStringLiteral("Masukkan jumlah dalam Rupiah (angka utuh).");

// Runs f and returns the message of any MoneyError it throws, or an empty string when it returns
// normally; other exception types are not caught here and so fail the test.
QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const MoneyError& e) {
        return e.message();
    }
    return {};
}
} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    // Compact text keeps one decimal after a comma and cuts off the rest rather than rounding. For
    // example, 1299999 is about 1.29 million, which gives "1,2 jt", and 1999999 stays "1,9 jt".
    // Thousands are grouped with dots, and a negative amount puts the minus before "Rp".
    void formats_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("zero") << 0LL << "Rp0" << "Rp0" << "0";
        QTest::newRow("999") << 999LL << "Rp999" << "Rp999" << "999";
        QTest::newRow("1000") << 1000LL << "Rp1.000" << "Rp1 rb" << "1.000";
        QTest::newRow("15000") << 15000LL << "Rp15.000" << "Rp15 rb" << "15.000";
        QTest::newRow("15500") << 15500LL << "Rp15.500" << "Rp15,5 rb" << "15.500";
        QTest::newRow("1250000") << 1250000LL << "Rp1.250.000" << "Rp1,2 jt" << "1.250.000";
        QTest::newRow("1299999 truncates") << 1299999LL << "Rp1.299.999" << "Rp1,2 jt" << "1.299.999";
        QTest::newRow("1999999 never rounds up") << 1999999LL << "Rp1.999.999" << "Rp1,9 jt" << "1.999.999";
        QTest::newRow("2.5 M") << 2500000000LL << "Rp2.500.000.000" << "Rp2,5 M" << "2.500.000.000";
        // "M" is the largest compact unit, so 2·10^12 is shown as 2000 of it, with the head itself
        // grouped.
        QTest::newRow("2000 M") << 2000000000000LL << "Rp2.000.000.000.000" << "Rp2.000 M"
                                << "2.000.000.000.000";
        QTest::newRow("negative") << -75000LL << "-Rp75.000" << "-Rp75 rb" << "-75.000";
        QTest::newRow("negative compact") << -1500000LL << "-Rp1.500.000" << "-Rp1,5 jt" << "-1.500.000";
        QTest::newRow("max safe") << 9007199254740991LL << "Rp9.007.199.254.740.991"
                                  << "Rp9.007.199,2 M" << "9.007.199.254.740.991";
        // The minimum qint64 has no positive counterpart in qint64, so this row requires every
        // formatter to reach its full magnitude without overflowing.
        QTest::newRow("int64 min") << std::numeric_limits<qint64>::min()
                                   << "-Rp9.223.372.036.854.775.808" << "-Rp9.223.372.036,8 M"
                                   << "-9.223.372.036.854.775.808";
    }
    // All three formatters run on the same amount, so one table row pins all three outputs
    // together.
    void formats()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, full);
        QFETCH(QString, compact);
        QFETCH(QString, grouped);
        QCOMPARE(formatRupiah(amount), full);
        QCOMPARE(formatRupiahCompact(amount), compact);
        QCOMPARE(groupDigits(amount), grouped);
    }

    void normalize_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("double") << QVariant(1250000.0) << 1250000LL << QString();
        QTest::newRow("int") << QVariant(42) << 42LL << QString();
        QTest::newRow("negative") << QVariant(-5000.0) << -5000LL << QString();
        // 9007199254740991 is 2^53−1, the largest integer a double holds exactly; the next rows
        // show that one step further, in either sign, is rejected as unsafe.
        QTest::newRow("max safe") << QVariant(9007199254740991.0) << 9007199254740991LL << QString();
        QTest::newRow("fraction") << QVariant(10.5) << 0LL << kFraction;
        QTest::newRow("nan") << QVariant(qQNaN()) << 0LL << kFraction;
        // A string is rejected even when it holds only digits, so only numeric variants are
        // accepted.
        QTest::newRow("text") << QVariant(QStringLiteral("1000")) << 0LL << kFraction;
        QTest::newRow("null") << QVariant() << 0LL << kFraction;
        QTest::newRow("above safe") << QVariant(9007199254740992.0) << 0LL << kUnsafe;
        QTest::newRow("below safe") << QVariant(-9007199254740992.0) << 0LL << kUnsafe;
        // An integer variant of 2^60 is rejected too, so the range check does not depend on the
        // value arriving as a double.
        QTest::newRow("wide int above safe") << QVariant(qint64(1) << 60) << 0LL << kUnsafe;
        // Infinity gets the range message, not the fraction message that NaN gets.
        QTest::newRow("infinity") << QVariant(qInf()) << 0LL << kUnsafe;
    }
    void normalize()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        QFETCH(QString, error);
        // got starts at 0, so when normalizeAmount throws and the assignment never runs, it still
        // matches the 0 expected by every error row.
        Amount got = 0;
        QCOMPARE(messageOf([&] { got = normalizeAmount(value); }), error);
        QCOMPARE(got, expected);
    }

    void normalizeJson()
    {
        // A JSON number is accepted, while a JSON string of digits and a fractional number are
        // both rejected as non-integers.
        QCOMPARE(normalizeAmount(QJsonValue(250000)), 250000);
        QCOMPARE(messageOf([] { normalizeAmount(QJsonValue(QStringLiteral("5"))); }), kFraction);
        QCOMPARE(messageOf([] { normalizeAmount(QJsonValue(0.25)); }), kFraction);
    }

    void sumsDoNotWrap()
    {
        // The total is beyond the safe range yet is still returned, so sums only fail when the
        // 64-bit result itself would overflow, as the next two calls show.
        QCOMPARE(sumAmounts({kMaxSafeAmount, kMaxSafeAmount, -5}), 2 * kMaxSafeAmount - 5);
        const Amount max = std::numeric_limits<Amount>::max();
        QCOMPARE(messageOf([&] { addAmounts(max, 1); }), kUnsafe);
        QCOMPARE(messageOf([&] { sumAmounts({std::numeric_limits<Amount>::min(), -1}); }), kUnsafe);
    }

    void sanitize_data()
    {
        // sanitizeRupiahInput keeps ASCII digits up to the first comma and drops leading zeros but
        // leaves a single 0. It keeps at most 15 significant digits and regroups them with dots,
        // and minus signs and other characters vanish.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("clean");
        QTest::newRow("typed") << "1250000" << "1.250.000";
        QTest::newRow("pasted with fraction") << "Rp 2.500.000,75" << "2.500.000";
        QTest::newRow("leading zeros") << "007" << "7";
        QTest::newRow("only zeros") << "000" << "0";
        QTest::newRow("no digits") << "abc" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("comma first") << ",50" << "";
        QTest::newRow("minus dropped") << "-5000" << "5.000";
        QTest::newRow("regrouped") << "1.25.000" << "125.000";
        QTest::newRow("15 digits kept") << "999.999.999.999.999" << "999.999.999.999.999";
        QTest::newRow("16th digit dropped") << "9999999999999999" << "999.999.999.999.999";
        // Leading zeros do not count toward the 15-digit cap: the first fifteen digits after them,
        // 123456789012345, are kept.
        QTest::newRow("zeros then 15 digits") << "000123456789012345678" << "123.456.789.012.345";
        // Digits outside ASCII are dropped, so only the 3 survives.
        QTest::newRow("non-ascii digits dropped") << QString::fromUtf8("١٢3") << "3";
    }
    void sanitize()
    {
        QFETCH(QString, raw);
        QFETCH(QString, clean);
        QCOMPARE(sanitizeRupiahInput(raw), clean);
    }

    void caret_data()
    {
        // sanitizedCursorPosition counts the significant digits left of the cursor in the raw text
        // and puts the caret after that many digits in the cleaned text, skipping the dots in
        // between.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("expected");
        // Typing at the end stays at the end.
        QTest::newRow("append") << "1.2500" << 6 << 6;
        // Typing a digit in the middle keeps the caret behind that digit.
        QTest::newRow("insert middle") << "19.000" << 2 << 2;
        QTest::newRow("insert regroups") << "1.0500" << 4 << 4; // 10.5|00
        QTest::newRow("start") << "5.000" << 0 << 0;
        // The raw digits before the cursor are 0, 0 and 1, but the zeros are dropped, so only the
        // 1 counts and the caret lands at 1 in "12".
        QTest::newRow("leading zeros") << "0012" << 3 << 1;
        // Digits after the comma are discarded, so the caret clamps to the end of "1.000", which
        // is 5.
        QTest::newRow("after comma") << "1.000,5" << 7 << 5;
        QTest::newRow("all zeros") << "000" << 3 << 1;
        QTest::newRow("empty") << "" << 0 << 0;
    }
    void caret()
    {
        QFETCH(QString, raw);
        QFETCH(int, cursor);
        QFETCH(int, expected);
        QCOMPARE(sanitizedCursorPosition(raw, cursor), expected);
    }

    // Backspace right behind a group dot deletes the digit before it, since
    // the dot alone would come straight back.
    void edit_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("typing") << "1.250" << "1.2500" << 6 << "12.500" << 6;
        // The first dot of "1.250.000" was deleted, so the 1 before it goes too, leaving "250.000"
        // with the caret at the start.
        QTest::newRow("backspace on dot") << "1.250.000" << "1250.000" << 1 << "250.000" << 0;
        // With the cursor at 5 in "1.250000", the 0 just before it is removed, leaving 125000; the
        // caret goes after three digits, which is 3 in "125.000".
        QTest::newRow("backspace on inner dot") << "1.250.000" << "1.250000" << 5 << "125.000" << 3;
        // A plain digit deletion is only regrouped, and the caret follows the two digits 1 and 2
        // to position 2.
        QTest::newRow("backspace digit") << "1.250.000" << "1.20.000" << 3 << "120.000" << 2;
        // A paste into an empty field leaves the caret at the end of the cleaned text.
        QTest::newRow("paste") << "" << "Rp 2.500.000,75" << 15 << "2.500.000" << 9;
        QTest::newRow("cleared") << "5.000" << "" << 0 << "" << 0;
    }
    void edit()
    {
        QFETCH(QString, previous);
        QFETCH(QString, raw);
        QFETCH(int, cursor);
        QFETCH(QString, text);
        QFETCH(int, caret);
        // The previous text is passed in, so editAmountText can tell a deleted group dot from a
        // deleted digit.
        const AmountEdit result = editAmountText(previous, raw, cursor);
        QCOMPARE(result.text, text);
        QCOMPARE(result.cursor, caret);
    }

    void parseStrict_data()
    {
        // parseRupiah accepts an optional "Rp" prefix in any case, spaces anywhere and leading
        // zeros. Dot groups need a head of one to three digits and then exactly three digits per
        // group. A comma is reported as a fraction, and other malformed text as a request to enter
        // a whole amount.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("grouped") << "1.250.000" << 1250000LL << QString();
        QTest::newRow("plain") << "1250000" << 1250000LL << QString();
        QTest::newRow("prefix with space") << "Rp 1.000" << 1000LL << QString();
        QTest::newRow("lower prefix") << "rp1000" << 1000LL << QString();
        QTest::newRow("inner spaces") << " 1 000 " << 1000LL << QString();
        QTest::newRow("leading zeros") << "0012" << 12LL << QString();
        QTest::newRow("leading zero group") << "012.000" << 12000LL << QString();
        QTest::newRow("zero") << "0" << 0LL << QString();
        QTest::newRow("empty") << "" << 0LL << kEnter;
        QTest::newRow("only prefix") << "Rp " << 0LL << kEnter;
        QTest::newRow("comma") << "1,250" << 0LL << kFraction;
        QTest::newRow("fraction") << "2.500.000,75" << 0LL << kFraction;
        QTest::newRow("bad grouping") << "1.25.000" << 0LL << kEnter;
        // A four-digit head breaks the grouping rule, even though "1000" on its own parses.
        QTest::newRow("four digit head") << "1000.000" << 0LL << kEnter;
        QTest::newRow("trailing dot") << "1.000." << 0LL << kEnter;
        QTest::newRow("negative") << "-1000" << 0LL << kEnter;
        QTest::newRow("letters") << "12a" << 0LL << kEnter;
        // Twenty nines cannot fit in 64 bits, so this gets the range message rather than the
        // malformed-text one.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 0LL << kUnsafe;
    }
    void parseStrict()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QFETCH(QString, error);
        Amount got = 0;
        QCOMPARE(messageOf([&] { got = parseRupiah(text); }), error);
        QCOMPARE(got, expected);
    }

    void parseLenient_data()
    {
        // parseRupiahInput returns an empty optional instead of throwing. Blank text yields
        // options.empty when that is set and nothing otherwise, and results below options.min also
        // give nothing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("empty");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<QVariant>("expected"); // invalid QVariant = no value
        const QVariant none;
        QTest::newRow("required, zero") << "0" << none << 1LL << none;
        QTest::newRow("required, one") << "1" << none << 1LL << QVariant(1LL);
        QTest::newRow("required, blank") << "  " << none << 1LL << none;
        QTest::newRow("min 0, zero") << "0" << none << 0LL << QVariant(0LL);
        QTest::newRow("blank means zero") << "" << QVariant(0LL) << 0LL << QVariant(0LL);
        QTest::newRow("grouped") << "2.500.000" << none << 1LL << QVariant(2500000LL);
        // Invalid text gives no value even when a blank default is set, so the default applies
        // only to blank input.
        QTest::newRow("invalid text") << "1,5" << QVariant(0LL) << 0LL << none;
        // 2^53 written in grouped form is outside the safe range and gives no value instead of an
        // error.
        QTest::newRow("unsafe") << "9.007.199.254.740.992" << none << 0LL << none;
        QTest::newRow("largest safe") << "9.007.199.254.740.991" << none << 0LL
                                      << QVariant(9007199254740991LL);
    }
    void parseLenient()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, empty);
        QFETCH(qint64, min);
        QFETCH(QVariant, expected);
        ParseInputOptions options;
        // options.empty stays unset when the column holds an invalid QVariant, so blank input has
        // no fallback.
        if (empty.isValid())
            options.empty = empty.toLongLong();
        options.min = min;
        const std::optional<Amount> got = parseRupiahInput(text, options);
        // Presence is compared first, and the value only when one came back.
        QCOMPARE(got.has_value(), expected.isValid());
        if (got)
            QCOMPARE(*got, expected.toLongLong());
    }

    void spell_data()
    {
        // spellRupiah capitalises the first word and appends "rupiah". One before puluh, belas,
        // ratus and ribu takes the "se" form (sepuluh, sebelas, seratus, seribu), but juta, miliar
        // and triliun keep "satu".
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0LL << "Nol rupiah";
        QTest::newRow("seribu") << 1000LL << "Seribu rupiah";
        QTest::newRow("satu juta seribu") << 1001000LL << "Satu juta seribu rupiah";
        QTest::newRow("1250000") << 1250000LL << "Satu juta dua ratus lima puluh ribu rupiah";
        QTest::newRow("sebelas juta") << 11000000LL << "Sebelas juta rupiah";
        // The thousands group is 101, so it reads "seratus satu ribu"; "seribu" appears only when
        // that whole group is exactly 1.
        QTest::newRow("seratus satu ribu") << 101000LL << "Seratus satu ribu rupiah";
        QTest::newRow("minus") << -5000LL << "Minus lima ribu rupiah";
        QTest::newRow("belas") << 19LL << "Sembilan belas rupiah";
        QTest::newRow("sepuluh") << 10LL << "Sepuluh rupiah";
        QTest::newRow("puluh with unit") << 99LL << "Sembilan puluh sembilan rupiah";
        QTest::newRow("seribu satu") << 1001LL << "Seribu satu rupiah";
        QTest::newRow("sebelas ribu") << 11000LL << "Sebelas ribu rupiah";
        QTest::newRow("satu miliar") << 1000000000LL << "Satu miliar rupiah";
        QTest::newRow("satu triliun") << 1000000000000LL << "Satu triliun rupiah";
        QTest::newRow("largest entry") << 999999999999999LL
                                       << "Sembilan ratus sembilan puluh sembilan triliun sembilan ratus "
                                          "sembilan puluh sembilan miliar sembilan ratus sembilan puluh "
                                          "sembilan juta sembilan ratus sembilan puluh sembilan ribu "
                                          "sembilan ratus sembilan puluh sembilan rupiah";
        // Triliun is the largest unit, so 10^15 is read as a thousand triliun.
        QTest::newRow("beyond entry limit") << 1000000000000000LL << "Seribu triliun rupiah";
    }
    void spell()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        QCOMPARE(spellRupiah(amount), words);
    }

    // Grouped text always parses back to the amount, and cleaning is stable.
    void randomAmountsRoundTrip()
    {
        // A fixed seed makes the 20000 cases the same on every run, so any failure can be
        // reproduced.
        QRandomGenerator rng(20261105);
        for (int i = 0; i < 20000; ++i) {
            // Spread over every magnitude, not just the huge ones.
            const int digits = 1 + int(rng.bounded(15));
            // bound becomes 10^digits, at most 10^15, so n has at most 15 digits and its grouped
            // text survives cleaning unchanged.
            qint64 bound = 1;
            for (int d = 0; d < digits; ++d)
                bound *= 10;
            // bounded returns a value from 0 to bound−1.
            const Amount n = Amount(rng.bounded(quint64(bound)));
            const QString grouped = groupDigits(n);
            QCOMPARE(parseRupiah(grouped), n);
            // The "Rp" prefix that formatRupiah adds is accepted by the strict parser.
            QCOMPARE(parseRupiah(formatRupiah(n)), n);
            QCOMPARE(sanitizeRupiahInput(grouped), grouped);

            // Arbitrary typed junk: cleaning twice changes nothing more.
            QString junk;
            const int len = int(rng.bounded(25));
            // The alphabet mixes digits with separators, a minus, a space and the prefix letters,
            // so the junk hits every cleaning rule.
            static const QString alphabet = QStringLiteral("0123456789.,- Rpa");
            for (int c = 0; c < len; ++c)
                junk += alphabet.at(int(rng.bounded(alphabet.size())));
            const QString once = sanitizeRupiahInput(junk);
            QCOMPARE(sanitizeRupiahInput(once), once);
            // Empty cleaned text has nothing to parse; non-empty cleaned text must be valid strict
            // input that regroups to itself.
            if (!once.isEmpty())
                QCOMPARE(groupDigits(parseRupiah(once)), once);
        }
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
