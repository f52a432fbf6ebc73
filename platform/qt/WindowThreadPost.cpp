/*
 * Builds a callable that posts work to a QObject's thread.
 */
#include "platform/qt/WindowThreadPost.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

SyncDelivery::Post WindowThreadPost(QObject* context) {
    // Becomes null once the context is destroyed.
    QPointer<QObject> target(context);
    return [target](SyncDelivery::Work work) {
        if (target) QMetaObject::invokeMethod(target.data(), std::move(work), Qt::QueuedConnection);
    };
}
