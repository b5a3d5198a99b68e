#pragma once

#include "core/mutation_runner.h"

#include <QtQml/qqmlregistration.h>

namespace lumora::qml {

// Mutation { invalidates: ["cash-advances", ["cash-advances", id]];
//            successText: "..."; failureText: "Gagal ..." }
// run("POST", path, body) → succeeded(data, text) / failed(text, error); busy.
class QmlMutation : public lumora::MutationRunner
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Mutation)

public:
    explicit QmlMutation(QObject* parent = nullptr);
};

} // namespace lumora::qml
