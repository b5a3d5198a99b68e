/*
 * Exercises runOnThreadWithStack, which runs a callable on a new thread with a requested stack
 * size, passes the callable's exception back to the caller, and returns false without running
 * anything when the thread cannot be created. It also exercises createConfiguration, which runs a
 * builder that way and turns the outcome into a ConfigStart whose ok, failure and config fields
 * report success, the thread failure, or the builder's exception text. The helpers prove the stack
 * size from inside the thread: one reads the thread's stack attributes, the other actually uses
 * about 6.4 MiB of stack.
 */
#include "host/config_start.h"
#include "host/stack_thread.h"

#include <QTest>
#include <limits>
#include <pthread.h>
#include <stdexcept>
#include <thread>

using lumora::AppConfig;

namespace {

// Uses the glibc call pthread_getattr_np on the calling thread. If the attributes cannot be read,
// it returns 0, which makes the size check fail instead of passing by accident.
std::size_t currentStackSize()
{
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    return size;
}

// Uses frames * 64 KiB of stack; returns 1 + 2 + ... + frames.
int deepRecursion(int frames)
{
    // The frame is volatile and both of its ends are written, so the whole 64 KiB is really
    // claimed on the stack and not optimised away.
    volatile char frame[64 * 1024];
    frame[0] = char(frames);
    frame[sizeof frame - 1] = char(frames);
    // Each level adds its own frame count stored as a char, and the bottom level adds 0; with
    // counts up to 100 every value fits in a char, so deepRecursion(100) returns 5050.
    return frames == 0 ? frame[0] : deepRecursion(frames - 1) + frame[sizeof frame - 1];
}

// An impossible stack: no address space can hold it.
constexpr std::size_t kImpossibleStack = std::numeric_limits<std::size_t>::max() / 2;

} // namespace

class TestStackThread : public QObject
{
    Q_OBJECT

  private slots:
    void runsOnItsOwnThreadWithTheRequestedStack()
    {
        std::thread::id ranOn;
        std::size_t stack = 0;
        int sum = -1;
        const bool ok = lumora::runOnThreadWithStack(lumora::kConfigStackBytes, [&] {
            ranOn = std::this_thread::get_id();
            stack = currentStackSize();
            sum = deepRecursion(100); // ~6.4 MiB
        });
        QVERIFY(ok);
        QVERIFY(ranOn != std::this_thread::get_id());
        // The stack size is pinned at 8 MiB, which is the size named in the thread-failure message
        // below.
        QCOMPARE(lumora::kConfigStackBytes, std::size_t(8) * 1024 * 1024);
        QVERIFY2(stack >= lumora::kConfigStackBytes, qPrintable(QString::number(stack)));
        QCOMPARE(sum, 5050);
    }

    void exceptionReachesTheCaller()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 lumora::runOnThreadWithStack(lumora::kConfigStackBytes, [] {
                                     throw std::runtime_error("x");
                                 }));
    }

    void threadThatCannotBeCreatedRunsNothing()
    {
        bool ran = false;
        // With a stack that no address space can hold, creation fails, the result is false, and
        // the callable never runs.
        QCOMPARE(lumora::runOnThreadWithStack(kImpossibleStack, [&] { ran = true; }), false);
        QCOMPARE(ran, false);
    }

    void configurationResult_data()
    {
        QTest::addColumn<bool>("impossibleStack");
        QTest::addColumn<QString>("failWith"); // null: the build succeeds
        QTest::addColumn<QString>("message");

        QTest::newRow("built") << false << QString() << QString();
        QTest::newRow("thread cannot be created")
            << true << QString() << "unable to create thread with 8MiB stack";
        QTest::newRow("construction fails")
            << false << QString("bad setting")
            << "generated application configuration failed during creation: Lumora\nbad setting";
        // An empty reason leaves only the shared first line, with no trailing newline.
        QTest::newRow("construction fails without a reason")
            << false << QString("")
            << "generated application configuration failed during creation: Lumora";
    }

    void configurationResult()
    {
        QFETCH(bool, impossibleStack);
        QFETCH(QString, failWith);
        QFETCH(QString, message);

        bool built = false;
        const auto build = [&]() -> AppConfig {
            built = true;
            if (!failWith.isNull())
                throw std::runtime_error(failWith.toStdString());
            AppConfig c;
            c.apiBaseUrl = QStringLiteral("http://127.0.0.1:1");
            return c;
        };
        const lumora::ConfigStart start = lumora::createConfiguration(
            build, impossibleStack ? kImpossibleStack : lumora::kConfigStackBytes);
        // ok must be true exactly when no message is expected, and failure must equal the message
        // exactly.
        QCOMPARE(start.ok, message.isEmpty());
        QCOMPARE(start.failure, message);
        QCOMPARE(built, !impossibleStack);
        if (start.ok)
            QCOMPARE(start.config.apiBaseUrl, QStringLiteral("http://127.0.0.1:1"));
    }
};

QTEST_GUILESS_MAIN(TestStackThread)
#include "tst_stack_thread.moc"
