#pragma once
// ClassBinder<T>: what a class's static `bind` uses to describe itself to ClassDB.
//
//   static void bind(ClassBinder<Coin>& b) {
//       b.property("value", &Coin::get_value, &Coin::set_value)   // getter/setter pair
//        .field("speed", &Coin::speed)                            // plain member
//        .method("collect", &Coin::collect, {Variant(1)})         // trailing default args
//        .signal("collected", {"by"});
//   }
//
// Getters may be `R (T::*)() const` or callables taking `const T&`; setters `void (T::*)(A)`
// or callables taking `(T&, A)`; methods any member function or a callable whose first
// parameter is `T&`. Argument and value types convert through VariantCaster, and a Variant
// that cannot stand for the C++ type is refused with an error naming the class and member.

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/class_info.h"
#include "engine/core/variant_caster.h"

namespace pello {

namespace binder_detail {

// Return type and argument types of member function pointers and of callables whose first
// parameter is the object.
template <class F>
struct FunctionTraits : FunctionTraits<decltype(&F::operator())> {
    // Lambdas: drop the closure; the first listed argument is the object.
    static constexpr bool lambda = true;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> {
    using Return = R;
    using Args = std::tuple<A...>;
    static constexpr bool lambda = false;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Return = R;
    using Args = std::tuple<A...>;
    static constexpr bool lambda = false;
};

// Argument types as the caller passes them: for a lambda the object comes first and is
// not converted.
template <class F, bool Lambda = FunctionTraits<F>::lambda>
struct CallArgs {
    using Tuple = typename FunctionTraits<F>::Args;
};
template <class F>
struct CallArgs<F, true> {
    template <class T>
    struct Tail;
    template <class First, class... Rest>
    struct Tail<std::tuple<First, Rest...>> {
        using Type = std::tuple<Rest...>;
    };
    using Tuple = typename Tail<typename FunctionTraits<F>::Args>::Type;
};

template <class A>
using Bare = std::remove_cv_t<std::remove_reference_t<A>>;

}  // namespace binder_detail

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    // Property read and written through a getter and a setter.
    template <class G, class S>
    ClassBinder& property(std::string name, G getter, S setter, uint32_t usage = PropertyUsage::EXPORTED) {
        using ValueType = binder_detail::Bare<decltype(std::invoke(getter, std::declval<const T&>()))>;
        auto b = make_property<ValueType>(std::move(name), usage);
        b->get = [getter](const Object& o) {
            return VariantCaster<ValueType>::to_variant(std::invoke(getter, static_cast<const T&>(o)));
        };
        std::string cls = info_.name, prop = b->info.name;
        b->set = [setter, cls, prop](Object& o, const Variant& v, std::string* error) {
            ValueType value{};
            if (!VariantCaster<ValueType>::from_variant(v, value)) {
                if (error) *error = type_error(cls, prop, VariantCaster<ValueType>::TYPE, v);
                return false;
            }
            std::invoke(setter, static_cast<T&>(o), value);
            return true;
        };
        add(std::move(b));
        return *this;
    }

    // Property with a getter only (never exported).
    template <class G>
    ClassBinder& property_read_only(std::string name, G getter) {
        using ValueType = binder_detail::Bare<decltype(std::invoke(getter, std::declval<const T&>()))>;
        auto b = make_property<ValueType>(std::move(name), PropertyUsage::NONE);
        b->info.read_only = true;
        b->get = [getter](const Object& o) {
            return VariantCaster<ValueType>::to_variant(std::invoke(getter, static_cast<const T&>(o)));
        };
        add(std::move(b));
        return *this;
    }

    // Property that is a plain data member (of T or of one of its bases).
    template <class F, class C>
    ClassBinder& field(std::string name, F C::*member, uint32_t usage = PropertyUsage::EXPORTED) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the class or a base");
        auto b = make_property<F>(std::move(name), usage);
        b->get = [member](const Object& o) { return VariantCaster<F>::to_variant(static_cast<const T&>(o).*member); };
        std::string cls = info_.name, prop = b->info.name;
        b->set = [member, cls, prop](Object& o, const Variant& v, std::string* error) {
            F value{};
            if (!VariantCaster<F>::from_variant(v, value)) {
                if (error) *error = type_error(cls, prop, VariantCaster<F>::TYPE, v);
                return false;
            }
            static_cast<T&>(o).*member = std::move(value);
            return true;
        };
        add(std::move(b));
        return *this;
    }

    // Property that is a plain data member of a part the class holds by value, bound under
    // the class's own name for it: `field("hp", &Player::health, &PlayerHealth::hp)`.
    template <class F, class P, class C>
    ClassBinder& field(std::string name, P C::*part, F P::*member, uint32_t usage = PropertyUsage::EXPORTED) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the class or a base");
        auto b = make_property<F>(std::move(name), usage);
        b->get = [part, member](const Object& o) {
            return VariantCaster<F>::to_variant((static_cast<const T&>(o).*part).*member);
        };
        std::string cls = info_.name, prop = b->info.name;
        b->set = [part, member, cls, prop](Object& o, const Variant& v, std::string* error) {
            F value{};
            if (!VariantCaster<F>::from_variant(v, value)) {
                if (error) *error = type_error(cls, prop, VariantCaster<F>::TYPE, v);
                return false;
            }
            (static_cast<T&>(o).*part).*member = std::move(value);
            return true;
        };
        add(std::move(b));
        return *this;
    }

    // Method callable by name with an Array of arguments; `defaults` fill the last ones.
    template <class M>
    ClassBinder& method(std::string name, M fn, Array defaults = {}) {
        using Traits = binder_detail::FunctionTraits<M>;
        using Args = typename binder_detail::CallArgs<M>::Tuple;
        using R = typename Traits::Return;
        constexpr size_t N = std::tuple_size_v<Args>;
        auto b = std::make_unique<MethodBinding>();
        b->info.name = std::move(name);
        b->info.default_args = std::move(defaults);
        fill_arg_types<Args>(b->info.arg_types, std::make_index_sequence<N>());
        if constexpr (!std::is_void_v<R>) b->info.return_type = VariantCaster<binder_detail::Bare<R>>::TYPE;
        std::string cls = info_.name, meth = b->info.name;
        Array defs = b->info.default_args;
        b->call = [fn, cls, meth, defs](Object& o, const Array& args, std::string* error) -> Variant {
            size_t required = N > defs.size() ? N - defs.size() : 0;
            if (args.size() < required || args.size() > N) {
                if (error) {
                    *error = cls + "." + meth + ": expected " +
                             (required == N ? std::to_string(N) : std::to_string(required) + " to " + std::to_string(N)) +
                             " arguments, got " + std::to_string(args.size());
                }
                return Variant();
            }
            return invoke_converted<Args, R>(fn, static_cast<T&>(o), args, defs, cls, meth, error,
                                             std::make_index_sequence<N>());
        };
        const MethodBinding* raw = b.get();
        info_.own_methods.push_back(std::move(b));
        info_.methods[raw->info.name] = raw;
        return *this;
    }

    // Signal the class may emit; connecting to an undeclared signal is refused.
    ClassBinder& signal(std::string name, std::vector<std::string> arg_names = {}) {
        SignalInfo s{std::move(name), std::move(arg_names)};
        info_.signals[s.name] = s;
        info_.own_signals.push_back(std::move(s));
        return *this;
    }

    const ClassInfo& info() const { return info_; }

private:
    template <class V>
    std::unique_ptr<PropertyBinding> make_property(std::string name, uint32_t usage) {
        auto b = std::make_unique<PropertyBinding>();
        b->info.name = std::move(name);
        b->info.type = VariantCaster<V>::TYPE;
        b->info.usage = usage;
        b->info.class_name = info_.name;
        return b;
    }
    void add(std::unique_ptr<PropertyBinding> b) {
        const PropertyBinding* raw = b.get();
        info_.own_properties.push_back(std::move(b));
        info_.properties[raw->info.name] = raw;
    }

    static std::string type_error(const std::string& cls, const std::string& member, Variant::Type want,
                                  const Variant& got) {
        return cls + "." + member + ": expected " + Variant::type_name(want) + ", got " + Variant::type_name(got.type()) +
               " " + got.to_text();
    }

    template <class Args, size_t... I>
    static void fill_arg_types(std::vector<Variant::Type>& out, std::index_sequence<I...>) {
        (out.push_back(VariantCaster<binder_detail::Bare<std::tuple_element_t<I, Args>>>::TYPE), ...);
    }

    template <class Args, class R, class M, size_t... I>
    static Variant invoke_converted(const M& fn, T& self, const Array& args, const Array& defs, const std::string& cls,
                                    const std::string& meth, std::string* error, std::index_sequence<I...>) {
        constexpr size_t N = sizeof...(I);
        [[maybe_unused]] std::tuple<binder_detail::Bare<std::tuple_element_t<I, Args>>...> values;
        bool ok = true;
        auto convert = [&](auto index, auto& slot) {
            constexpr size_t k = decltype(index)::value;
            if (!ok) return;
            const Variant& v = k < args.size() ? args[k] : defs[defs.size() - (N - k)];
            using A = std::remove_reference_t<decltype(slot)>;
            if (!VariantCaster<A>::from_variant(v, slot)) {
                ok = false;
                if (error) {
                    *error = cls + "." + meth + ": argument " + std::to_string(k + 1) + " expected " +
                             Variant::type_name(VariantCaster<A>::TYPE) + ", got " + Variant::type_name(v.type()) +
                             " " + v.to_text();
                }
            }
        };
        (convert(std::integral_constant<size_t, I>(), std::get<I>(values)), ...);
        (void)convert;  // unused for methods without arguments
        if (!ok) return Variant();
        if constexpr (std::is_void_v<R>) {
            std::invoke(fn, self, std::get<I>(values)...);
            return Variant();
        } else {
            return VariantCaster<binder_detail::Bare<R>>::to_variant(std::invoke(fn, self, std::get<I>(values)...));
        }
    }

    ClassInfo& info_;
};

}  // namespace pello
