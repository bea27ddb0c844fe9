/*
 * Stores a changed layer first, then passes the watcher the owner and the previous value.
 */
#include "engine/core/ObjectLayer.h"

namespace dr {
namespace {
ObjectLayer::Watcher watcher = nullptr;
}  // namespace

void ObjectLayer::SetWatcher(Watcher w) { watcher = w; }

void ObjectLayer::Change(int layer) {
  const int before = value_;
  value_ = layer;
  if (watcher) watcher(*owner_, before);
}

}  // namespace dr
