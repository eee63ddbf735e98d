// The single-instance base of the game's managers, reached as T::I(). The first copy created registers itself
// (and, when `_isPersistent`, survives scene loads); a later copy destroys its whole object. A derived class
// with its own Awake runs its own step first and calls Singleton<T>::Awake() last.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; when none is, the first active T in the loaded scenes is registered (awake or
    // not yet). Null when no T is loaded.
    static T* I() {
        if (!m_Instance) {
            engine::World* world = engine::World::Current();
            if (T* found = world ? world->FindObjectOfType<T>() : nullptr) m_Instance = engine::Ref<T>(found);
        }
        return m_Instance.get();
    }

    bool _isPersistent = false;

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = engine::Ref<T>(self);
            if (_isPersistent) world().scenes().DontDestroyOnLoad(node());
            OnRegisterInstance();
        } else if (m_Instance.get() != self) {
            world().Destroy(node());
        }
    }

    void OnDestroy() override {
        if (m_Instance.get() == static_cast<T*>(this)) {
            m_Instance = engine::Ref<T>();
            OnDestroyInstance();
        }
    }

    virtual void OnRegisterInstance() {}
    virtual void OnDestroyInstance() {}

protected:
    static inline engine::Ref<T> m_Instance;
};

}  // namespace game
