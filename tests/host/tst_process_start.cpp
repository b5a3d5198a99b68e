#include "host/process_start.h"

#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isNullDevice(int fd)
{
    struct stat seen
    {
    };
    struct stat null
    {
    };
    return fstat(fd, &seen) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) &&
           seen.st_rdev == null.st_rdev;
}

// Runs prepareProcess() in a child whose descriptors in `closed` are closed
// and returns the child's verdict: a bit per descriptor that is not where it
// should be (closed ones on the null device, open ones untouched), bit 3 when
// SIGPIPE is not ignored.
int childVerdict(const QList<int>& closed)
{
    const pid_t pid = fork();
    if (pid == 0) {
        struct stat before[3]{};
        for (int fd = 0; fd <= 2; ++fd)
            fstat(fd, &before[fd]);
        for (int fd : closed)
            close(fd);
        lumora::prepareProcess();
        int verdict = 0;
        for (int fd = 0; fd <= 2; ++fd) {
            struct stat now
            {
            };
            const bool ok = closed.contains(fd)
                                ? isNullDevice(fd)
                                : fstat(fd, &now) == 0 && now.st_ino == before[fd].st_ino &&
                                      now.st_dev == before[fd].st_dev;
            if (!ok)
                verdict |= 1 << fd;
        }
        struct sigaction action
        {
        };
        sigaction(SIGPIPE, nullptr, &action);
        if (action.sa_handler != SIG_IGN)
            verdict |= 1 << 3;
        _exit(verdict);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class TestProcessStart : public QObject
{
    Q_OBJECT

  private slots:
    void closedDescriptorsAreReopened_data()
    {
        QTest::addColumn<QList<int>>("closed");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("stdin") << QList<int>{0};
        QTest::newRow("stdout") << QList<int>{1};
        QTest::newRow("stdin and stderr") << QList<int>{0, 2};
        QTest::newRow("stdout and stderr") << QList<int>{1, 2};
        QTest::newRow("all three") << QList<int>{0, 1, 2};
    }

    void closedDescriptorsAreReopened()
    {
        QFETCH(QList<int>, closed);
        QCOMPARE(childVerdict(closed), 0);
    }

    void writingToAVanishedReaderIsAnError()
    {
        lumora::prepareProcess();
        int fds[2];
        QCOMPARE(pipe(fds), 0);
        close(fds[0]);
        // Without SIGPIPE ignored this write would end the test process.
        QCOMPARE(write(fds[1], "x", 1), ssize_t(-1));
        QCOMPARE(errno, EPIPE);
        close(fds[1]);
    }
};

QTEST_GUILESS_MAIN(TestProcessStart)
#include "tst_process_start.moc"
