#pragma once
#include <functional>
#include <memory>

#include "engine/Loom.h"
#include "sdk/bridge/imp/android/Jni.h"

namespace sdk::bridge::imp::android {

// Common part of the native callback objects: the Java object that implements the SDK's
// interface (an instance of javaClass built with this object's id), and the hand-off of work
// to the main thread. Java calls arrive on the SDK's threads; they only record and hand off.
template <class Derived>
class JavaCallback : public std::enable_shared_from_this<Derived> {
  public:
    ~JavaCallback() {
        HandleTable<Derived>::Remove(id_);
        if (object_) {
            if (JNIEnv* env = Env(ctx_)) env->DeleteGlobalRef(object_);
        }
    }
    JavaCallback(const JavaCallback&) = delete;
    JavaCallback& operator=(const JavaCallback&) = delete;

    // What the Java SDK is given; null when the Java object could not be created (logged).
    jobject JavaObject() const { return object_; }

  protected:
    JavaCallback(const JniContext& ctx, engine::Loom& loom) : ctx_(ctx), loom_(loom) {}

    // Registers the object and creates its Java half.
    static std::shared_ptr<Derived> Publish(std::shared_ptr<Derived> self, const char* javaClass) {
        self->id_ = HandleTable<Derived>::Add(self);
        self->object_ = NewHandleObject(Env(self->ctx_), self->ctx_, javaClass, self->id_);
        return self;
    }

    // Runs work on the main thread at the next drain, unless the object is gone by then.
    void HandOff(std::function<void(Derived&)> work) {
        std::weak_ptr<Derived> weak = this->weak_from_this();
        loom_.Queue([weak, work = std::move(work)] {
            if (auto self = weak.lock()) work(*self);
        });
    }

  private:
    JniContext ctx_;
    engine::Loom& loom_;
    jlong id_ = 0;
    jobject object_ = nullptr;
};

}  // namespace sdk::bridge::imp::android
