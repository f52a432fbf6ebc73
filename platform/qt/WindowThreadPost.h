#pragma once

#include "platform/SyncDelivery.h"

class QObject;

// Queues work onto the thread of `context` through Qt's event loop: the window thread's side of
// SyncDelivery. Work queued after the context is destroyed is dropped.
SyncDelivery::Post WindowThreadPost(QObject* context);
