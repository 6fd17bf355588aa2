#pragma once
// Object: the base of everything that has a class name, properties and methods by name,
// signals, and an ObjectId.
//
// A class joins the object model with PELLO_CLASS(Name, Base) at the top of its body and,
// optionally, a `static void bind(ClassBinder<Name>& b)` that lists its properties, methods
// and signals (see class_binder.h). set/get/call look names up in the class's ClassInfo,
// so the scene loader, the level designer and the console reach every bound member of every
// kind without knowing the C++ types.
//
// Objects are never copied or moved: their id, their signal connections and the pointers
// other code holds all name one place in memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/object_id.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

// Put at the top of the body of every Object kind: PELLO_CLASS(KinematicBody2D, PhysicsBody2D).
// Declares the class name, its base (`Super`), and the virtual class lookups. Leaves the
// access at private, like the start of a class body.
#define PELLO_CLASS(Class, Base)                                                                             \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    using Super = Base;                                                                                      \
    static const char* get_class_static() { return #Class; }                                                 \
    static const char* get_parent_class_static() { return Super::get_class_static(); }                       \
    const ::pello::ClassInfo& get_class_info() const override { return ::pello::ClassDB::info_for<Self>(); } \
                                                                                                             \
private:

namespace pello {

class Object {
public:
    using Self = Object;
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const char* get_class_static() { return "Object"; }
    static const char* get_parent_class_static() { return ""; }
    static void bind(ClassBinder<Object>&) {}
    // ClassInfo of the most derived class.
    virtual const ClassInfo& get_class_info() const;

    ObjectId get_instance_id() const { return id_; }
    // Name of the most derived class, e.g. "KinematicBody2D".
    const std::string& get_class() const { return get_class_info().name; }
    // True when this object is of the named class or derives from it.
    bool is_class(std::string_view name) const { return get_class_info().is_a(name); }

    // --- Properties by name ---
    // Sets a bound property, converting the value; false (logged) for an unknown property, a
    // read-only one or a value of the wrong kind.
    bool set(std::string_view property, const Variant& value);
    // Same without logging; the reason goes to `error` when given.
    bool try_set(std::string_view property, const Variant& value, std::string* error = nullptr);
    // Value of a bound property; nil (and *valid = false) when unknown.
    Variant get(std::string_view property, bool* valid = nullptr) const;
    bool has_property(std::string_view property) const;
    // Bound properties of this object's class, base classes first.
    std::vector<PropertyInfo> get_property_list() const;

    // --- Methods by name ---
    // Calls a bound method with converted arguments; nil (logged) when the method is unknown
    // or the arguments do not fit. `ok`, when given, tells which happened.
    Variant call(std::string_view method, const Array& args = {}, bool* ok = nullptr);
    bool has_method(std::string_view method) const;

    // --- Signals ---
    // Declares a signal at run time for this object only (classes declare theirs in bind).
    void add_user_signal(std::string name);
    bool has_signal(std::string_view signal) const;
    // Calls `method` of `target` on every emission, with the emitted arguments then `binds`.
    // Refused (0, logged) when the signal or the method does not exist; connecting the same
    // target and method again returns the existing connection.
    ConnectionId connect(std::string_view signal, Object* target, std::string method, uint32_t flags = 0,
                         Array binds = {});
    // Calls `callback` on every emission. `owner`, when non-null, bounds the connection's
    // life: once it is freed the callback is never called again.
    ConnectionId connect(std::string_view signal, Object* owner, SignalCallback callback, uint32_t flags = 0);
    // False when there was no such connection.
    bool disconnect(std::string_view signal, Object* target, std::string_view method);
    bool disconnect(std::string_view signal, ConnectionId id);
    // Removes every connection whose target or owner is `target`.
    void disconnect_all(Object* target);
    bool is_connected(std::string_view signal, const Object* target, std::string_view method) const;
    bool is_connected(std::string_view signal, ConnectionId id) const;
    // Live connections of a signal (one-shots not yet fired included).
    int get_connection_count(std::string_view signal) const;

    // Emits with any arguments a Variant can hold (enums and other bound types convert
    // through VariantCaster).
    template <class... A>
    void emit_signal(std::string_view signal, A&&... args) {
        if (!signals_) return;  // the common case: nobody ever connected
        if constexpr (sizeof...(A) == 0) {
            emit_signal_array(signal, empty_array());
        } else {
            emit_signal_array(signal, Array{make_argument(std::forward<A>(args))...});
        }
    }
    void emit_signal_array(std::string_view signal, const Array& args);

    // --- Notifications ---
    // Sends a notification to the engine's own handling and then to `_notification`.
    void notification(int what) {
        _engine_notification(what);
        _notification(what);
    }

    // --- Metadata: free-form values attached to one object ---
    void set_meta(std::string_view name, Variant value);
    Variant get_meta(std::string_view name, const Variant& fallback = Variant()) const;
    bool has_meta(std::string_view name) const;
    void remove_meta(std::string_view name);

protected:
    // Game classes override this; there is no need to chain to the base.
    virtual void _notification(int /*what*/) {}
    // Engine classes keep their bookkeeping here, so it runs whatever `_notification` does.
    // Overrides chain to the base first.
    virtual void _engine_notification(int /*what*/) {}

private:
    template <class A>
    static Variant make_argument(A&& a) {
        if constexpr (std::is_constructible_v<Variant, A&&>) {
            return Variant(std::forward<A>(a));
        } else {
            return VariantCaster<std::decay_t<A>>::to_variant(a);
        }
    }
    static const Array& empty_array();
    SignalTable& signal_table();
    ConnectionId add_connection(std::string_view signal, std::unique_ptr<Connection> c);
    void invoke(Connection& c, const Array& args);

    ObjectId id_;
    SignalTable* signals_ = nullptr;
    std::unique_ptr<Dictionary> meta_;
    std::unique_ptr<std::vector<std::string>> user_signals_;
};

namespace detail {
// True for a kind that declared itself with PELLO_CLASS; false for interfaces and for helper
// types deriving from a kind without declaring it, whose casts are left to the language's.
template <class T, class = void>
struct declares_class : std::false_type {};
template <class T>
struct declares_class<T, std::void_t<typename T::Self>>
    : std::bool_constant<std::is_same_v<typename T::Self, T> && std::is_base_of_v<Object, T>> {};

// The class info of T when T is the type registered under its name (null when another type
// took the name first).
template <class T>
const ClassInfo* own_class_info() {
    static const ClassInfo* info = [] {
        const ClassInfo& i = ClassDB::info_for<T>();
        return i.type == &typeid(T) ? &i : nullptr;
    }();
    return info;
}
}  // namespace detail

// The object model's checked cast: null for null or an object of another kind, const when
// the pointer is. Down a kind's lineage (a Node to a Sprite) it compares class infos at the
// kind's depth, so it costs no more in a frame's walk over thousands of nodes than a virtual
// call; other casts (to or from interfaces) go through dynamic_cast.
template <class T, class From>
auto object_cast(From* o) -> std::conditional_t<std::is_const_v<From>, const T*, T*> {
    using Result = std::conditional_t<std::is_const_v<From>, const T*, T*>;
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<From>> && std::is_base_of_v<std::remove_cv_t<From>, T> &&
                  detail::declares_class<T>::value) {
        if (const ClassInfo* info = detail::own_class_info<T>())
            return o->get_class_info().inherits(*info) ? static_cast<Result>(o) : nullptr;
    }
    return dynamic_cast<Result>(o);
}

}  // namespace pello
