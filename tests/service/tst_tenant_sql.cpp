/*
 * Scans C++ source text with a small tokenizer that keeps string literals, names and punctuation.
 * statementsIn builds SQL statements from those literals and from named text constants defined in
 * the same file. tablesOf picks the table names that follow FROM, JOIN, INTO and UPDATE. unscoped
 * reports a statement when one of those tables is in the tenant set and the statement's text never
 * contains organization_id. The tenant set comes from running the real migrations in an in-memory
 * database. The tests check the scanner on snippets, then on every .cpp and .h file under the
 * service source folder except the platform area.
 */
#include "service/store/migrations.h"

#include <QtTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace lumora::service;

// Reads the service's C++ sources for their SQL and refuses any statement over
// an organization's table (one with an organization_id column) that does not
// mention organization_id: such a query would reach other organizations' rows
// whenever the id it was given came from somewhere unexpected.
namespace {

struct Token
{
    // Text holds a string literal's contents, Name an identifier or keyword, and Mark one
    // punctuation character.
    enum Kind { Text, Name, Mark } kind;
    std::string value;
    // The line where the token starts; findings are reported with it.
    int line;
};

// C++ tokens as far as SQL needs them: string literals (adjacent ones stay
// separate; raw strings included), names, and single punctuation marks.
// Comments and character literals are dropped.
std::vector<Token> tokenize(const std::string& src)
{
    std::vector<Token> out;
    int line = 1;
    std::size_t i = 0;
    // Moves i up to `end` while counting newlines, and stops at the end of the source. So a line
    // comment on the last line with no newline (find gives npos) ends the scan.
    const auto advanceOver = [&](std::size_t end) {
        for (; i < end && i < src.size(); ++i)
            if (src[i] == '\n')
                ++line;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            advanceOver(src.find('\n', i));
        } else if (src.compare(i, 2, "/*") == 0) {
            advanceOver(src.find("*/", i) + 2);
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            const std::size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open);
            out.push_back({Token::Text, src.substr(open + 1, end - open - 1), line});
            advanceOver(end + close.size());
        } else if (c == '"' || c == '\'') {
            std::string text;
            std::size_t j = i + 1;
            // A backslash makes the next character part of the text unchanged, so \" does not end
            // the literal. Escapes are not translated: \n is kept as "n".
            for (; j < src.size() && src[j] != c; ++j) {
                if (src[j] == '\\')
                    ++j;
                text += src[j];
            }
            // Character literals are scanned the same way so their quote cannot start a string,
            // but they produce no token.
            if (c == '"')
                out.push_back({Token::Text, text, line});
            advanceOver(j + 1);
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < src.size() &&
                   (std::isalnum(static_cast<unsigned char>(src[j])) || src[j] == '_'))
                ++j;
            out.push_back({Token::Name, src.substr(i, j - i), line});
            i = j;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                out.push_back({Token::Mark, std::string(1, c), line});
            advanceOver(i + 1);
        }
    }
    return out;
}

struct Statement
{
    std::string sql;
    int line;
};

bool startsStatement(const std::string& text)
{
    // Only data statements start a match; CREATE and other schema text never do. WITH covers
    // statements that begin with a common table expression.
    static const std::regex dml(R"(^\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|WITH)\b)");
    return std::regex_search(text, dml);
}

// The SQL statements of one source file. A statement starts at a literal that
// begins with a data keyword and takes in every later literal of the same C++
// statement, with named text constants of the file written out where used
// ("std::string(kSelect) + \" WHERE …\"").
std::vector<Statement> statementsIn(const std::string& src)
{
    const std::vector<Token> tokens = tokenize(src);
    std::map<std::string, std::string> constants;
    std::set<std::size_t> definitionTokens;
    // First pass: a Name, then "=", then one or more adjacent literals ending at ";" defines a
    // named constant. In kSelect = "SELECT a.id FROM cash_advances a"; the literal becomes the
    // text of kSelect.
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Name || tokens[i + 1].value != "=" ||
            tokens[i + 2].kind != Token::Text)
            continue;
        std::string text;
        std::size_t j = i + 2;
        for (; j < tokens.size() && tokens[j].kind == Token::Text; ++j) {
            text += tokens[j].value;
            // The constant's own literals are marked so the second pass does not count the
            // definition as a statement. The text counts only where the name is used.
            definitionTokens.insert(j);
        }
        if (j < tokens.size() && tokens[j].value == ";") {
            constants[tokens[i].value] = text;
            definitionTokens.insert(i);
        }
    }

    std::vector<Statement> out;
    bool open = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // ";", "{" and "}" end the open statement, so a literal in the next C++ statement is never
        // joined to it. The "next statement" row relies on this.
        if (t.kind == Token::Mark && (t.value == ";" || t.value == "{" || t.value == "}")) {
            open = false;
            continue;
        }
        std::string text;
        if (t.kind == Token::Text && !definitionTokens.count(i))
            text = t.value;
        else if (t.kind == Token::Name && constants.count(t.value) && !definitionTokens.count(i))
            text = constants[t.value];
        else
            continue;
        // A literal that begins with a data keyword always starts a new statement, even while one
        // is open.
        if (startsStatement(text)) {
            out.push_back({text, t.line});
            open = true;
        } else if (open) {
            // Later literals are appended as they are, with no separator added.
            out.back().sql += text;
        }
    }
    return out;
}

std::set<std::string> tablesOf(const std::string& sql)
{
    // Takes the first word after each keyword and ignores aliases. "SELECT u.id FROM users u JOIN
    // memberships m" gives users and memberships.
    static const std::regex reference(R"(\b(?:FROM|JOIN|INTO|UPDATE)\s+([A-Za-z_][A-Za-z0-9_]*))");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), reference);
         it != std::sregex_iterator(); ++it)
        out.insert((*it)[1].str());
    return out;
}

// "line: statement" for each statement over a tenant table without organization_id.
QStringList unscoped(const std::string& src, const std::set<std::string>& tenantTables,
                     int* statementCount = nullptr)
{
    QStringList found;
    const auto statements = statementsIn(src);
    // Counts every statement found, flagged or not, so the caller can tell an empty scan from a
    // clean one.
    if (statementCount)
        *statementCount += static_cast<int>(statements.size());
    for (const Statement& s : statements) {
        // Any occurrence of organization_id anywhere in the assembled text is enough to pass,
        // whether in a condition, a column list or an insert.
        if (s.sql.find("organization_id") != std::string::npos)
            continue;
        for (const auto& table : tablesOf(s.sql)) {
            if (tenantTables.count(table)) {
                found << QString::number(s.line) + ": " +
                             QString::fromStdString(s.sql).simplified();
                // One finding per statement, even when it touches several tenant tables.
                break;
            }
        }
    }
    return found;
}

// The tables of the service's schema that hold an organization_id column.
std::set<std::string> tenantTablesOfSchema()
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Running the real migrations means the tenant set follows the schema as it is, with no
    // hand-kept list.
    migrate(db, schemaMigrations());
    std::vector<std::string> tables;
    SQLite::Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (list.executeStep())
        tables.push_back(list.getColumn(0).getString());
    std::set<std::string> out;
    for (const auto& table : tables) {
        SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?)");
        columns.bind(1, table);
        while (columns.executeStep())
            if (columns.getColumn(0).getString() == "organization_id")
                out.insert(table);
    }
    return out;
}

} // namespace

class TenantSqlTest : public QObject
{
    Q_OBJECT

  private slots:
    void scanFindsUnscopedStatements_data();
    void scanFindsUnscopedStatements();
    void everyServiceStatementIsLimitedToItsOrganization();
};

void TenantSqlTest::scanFindsUnscopedStatements_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("unscopedCount");

    QTest::newRow("update by id only")
        << R"(auto& q = db.prepare("UPDATE cash_advances SET status = ? WHERE id = ?");)" << 1;
    QTest::newRow("filtered by organization")
        << R"(db.prepare("SELECT id FROM employees WHERE organization_id = ? AND id = ?");)" << 0;
    QTest::newRow("adjacent literals")
        << "db.prepare(\"SELECT id\"\n  \" FROM branches\"\n  \" WHERE id = ?\");" << 1;
    QTest::newRow("constant joined without organization")
        << "const char* const kSelect = \"SELECT a.id FROM cash_advances a\";\n"
           "f() { db.prepare(std::string(kSelect) + \" WHERE a.id = ?\"); }"
        << 1;
    QTest::newRow("constant joined with organization")
        << "const char* const kSelect = \"SELECT a.id FROM cash_advances a\";\n"
           "f() { db.prepare(std::string(kSelect) + \" WHERE a.organization_id = ?\"); }"
        << 0;
    QTest::newRow("organization named only in a comment")
        << "// organization_id is checked by the caller\n"
           "db.prepare(\"DELETE FROM roles WHERE id = ?\");"
        << 1;
    QTest::newRow("organization in the next statement does not count")
        << "db.prepare(\"DELETE FROM roles WHERE id = ?\");\n"
           "db.prepare(\"SELECT 1 FROM roles WHERE organization_id = ?\");"
        << 1;
    QTest::newRow("table without organization column")
        << R"(db.prepare("SELECT id FROM users WHERE email = ?");)" << 0;
    // CREATE is not a data keyword, so schema text yields no statement at all.
    QTest::newRow("schema text")
        << "const char* const kSql = R\"sql(\nCREATE TABLE roles (id TEXT);\n)sql\";" << 0;
    QTest::newRow("join onto a tenant table")
        << R"(db.prepare("SELECT u.id FROM users u JOIN memberships m ON m.user_id = u.id");)" << 1;
}

void TenantSqlTest::scanFindsUnscopedStatements()
{
    QFETCH(QString, source);
    QFETCH(int, unscopedCount);
    const std::set<std::string> tenantTables = {"cash_advances", "employees", "branches", "roles",
                                                "memberships"};
    const QStringList found = unscoped(source.toStdString(), tenantTables);
    QVERIFY2(found.size() == unscopedCount, qPrintable(found.join('\n')));
}

void TenantSqlTest::everyServiceStatementIsLimitedToItsOrganization()
{
    const std::set<std::string> tenantTables = tenantTablesOfSchema();
    // The snippets' main table must actually be in the schema's tenant set, or the scan over the
    // sources would prove nothing.
    QVERIFY(tenantTables.count("cash_advances"));

    QStringList problems;
    int statements = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(LUMORA_SERVICE_SOURCES)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const auto relative = std::filesystem::relative(entry.path(), LUMORA_SERVICE_SOURCES);
        // The operators' console counts across every organization on purpose;
        // its store functions take the PlatformScope that only the operator
        // gate hands out, which is that area's guard instead.
        if (*relative.begin() == "platform")
            continue;
        // Each finding is prefixed with the file's relative path, giving "path:line: statement".
        for (const QString& problem : unscoped(text.str(), tenantTables, &statements))
            problems << QString::fromStdString(relative.string()) + ":" + problem;
    }
    // The sources were found and read: a wrong folder must not pass as clean.
    QVERIFY2(statements > 20, qPrintable(QString::number(statements)));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_APPLESS_MAIN(TenantSqlTest)
#include "tst_tenant_sql.moc"
