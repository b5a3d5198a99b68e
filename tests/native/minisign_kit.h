#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Test keys and signatures made with the minisign tool at run time, so no
// key is ever part of the repository.
class MinisignKit
{
public:
    static QString tool() { return QStringLiteral("/usr/bin/minisign"); }
    static bool present() { return QFile::exists(tool()); }

    bool generate()
    {
        if (!m_dir.isValid())
            return false;
        return run({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
                    QStringLiteral("-p"), pubPath(), QStringLiteral("-s"), secPath()});
    }
    // The whole .pub file, base64-encoded: the form the update setting keeps.
    QByteArray publicKeySetting() const { return read(pubPath()).toBase64(); }
    QByteArray publicKeyFile() const { return read(pubPath()); }

    // The .minisig text for `file`: prehashed unless `legacy`. The trusted
    // comment names the release version the package is published as.
    QByteArray sign(const QString& file, bool legacy = false,
                    const QString& trustedComment = QStringLiteral("lumora 0.3.0"))
    {
        const QString sig = file + QStringLiteral(".minisig");
        QStringList args{QStringLiteral("-S"), QStringLiteral("-s"), secPath(), QStringLiteral("-m"),
                         file, QStringLiteral("-x"), sig, QStringLiteral("-t"), trustedComment};
        if (legacy)
            args << QStringLiteral("-l");
        if (!run(args))
            return {};
        const QByteArray text = read(sig);
        QFile::remove(sig);
        return text;
    }

    QString lastError;

private:
    QString pubPath() const { return m_dir.filePath(QStringLiteral("test.pub")); }
    QString secPath() const { return m_dir.filePath(QStringLiteral("test.key")); }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool run(const QStringList& args)
    {
        QProcess p;
        p.start(tool(), args);
        p.closeWriteChannel();
        const bool ok = p.waitForFinished(30'000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        if (!ok)
            lastError = QString::fromLocal8Bit(p.readAllStandardError());
        return ok;
    }

    QTemporaryDir m_dir;
};
