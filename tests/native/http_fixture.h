/*
 * Serves canned HTTP/1.1 answers on a loopback port chosen by the system. start() begins listening
 * and wires each new connection to serve(). Once a request's headers are complete, serve() records
 * the request path in requested, answers from routes or with a 404, and closes the connection. The
 * test fills routes and calls start() before asking url() for addresses, since the port is only
 * known after listening.
 */
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A tiny HTTP/1.1 server on loopback for updater tests: GET only, one answer
// per connection, routes set by the test.
class HttpFixture : public QObject
{
public:
    struct Route
    {
        QByteArray body;
        int status = 200;
        bool sendLength = true; // false: the size is only known at the end
    };
    // Keys are the request-line path exactly as sent, query included; an unknown path gets a 404
    // with body "not found".
    QHash<QString, Route> routes;
    QStringList requested;

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // Port 0 lets the system pick a free port; url() reads it back from the server.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& path = {}) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    void serve(QTcpSocket* socket)
    {
        // The buffer is shared by every readyRead call on this socket, because the headers may
        // arrive in several pieces.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const QString path = QString::fromUtf8(requestLine.value(1));
            requested << path;
            const auto it = routes.constFind(path);
            const Route route = it == routes.constEnd() ? Route{"not found", 404, true} : *it;
            // Because the connection closes after the reply, a route without Content-Length is
            // read by the client until the connection ends.
            QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\nConnection: close\r\n";
            if (route.sendLength)
                head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
            socket->write(head + "\r\n" + route.body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
};
