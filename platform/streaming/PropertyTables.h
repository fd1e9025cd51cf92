#pragma once
// Helpers that build published-property tables and register classes.
//
//   RegisterClass<TButton, TWinControl>({
//       StrProp<TButton>(u"Caption", &TButton::Caption, &TButton::SetCaption, u""),
//       BoolProp<TButton>(u"Default", &TButton::Default, &TButton::SetDefault, false),
//       EnumProp<TButton>(u"ModalResult", ...),
//       EventProp<TButton>(u"OnClick", &TButton::OnClick)});
//
// Getters and setters are member functions or lambdas taking the object (T&). A default
// left out means "no default": the property is written whatever its value. Canonical values
// handed to Set: Integer -> Integer, Boolean -> Ident True/False, Float -> Float, String ->
// String, Enum -> Ident, Set -> Set (ordinal order), Binary -> Binary, Strings -> List.

#include "TClassRegistry.h"
#include "TickrowExport.h"
#include "Types.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

class TStrings;

namespace PropertyTablesDetail {

// Casting a reference, not a pointer, makes an object that is not a T raise std::bad_cast before
// any getter or setter runs on it.
template <typename T>
T& As(TPersistent& Object)
{
    return dynamic_cast<T&>(Object);
}

// Lets a getter answer a pointer or a reference: a pointer passes through, null included, and a
// reference has its address taken. The object must outlive the call, so a getter must not answer
// by value.
template <typename P>
auto* PointerOf(P&& Value)
{
    if constexpr (std::is_pointer_v<std::remove_cvref_t<P>>)
        return Value;
    else
        return &Value;
}

// The index is the ordinal, so Names must follow the enumeration without gaps. With {alNone,
// alTop}, "ALTOP" gives 1; an unlisted name gives -1.
inline int OrdinalOf(const std::vector<String>& Names, const String& Name)
{
    const String key = LowerCase(Name);
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (LowerCase(Names[i]) == key)
            return static_cast<int>(i);
    return -1;
}

} // namespace PropertyTablesDetail

// Serves integers and enumerations alike, going through long long in both directions. Set narrows
// with a plain cast, so Min and Max mark the values that come through unchanged.
template <typename T, typename G, typename S>
TPropInfo IntProp(String Name, G Get, S Set, std::optional<long long> Default = std::nullopt)
{
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_integral_v<V> || std::is_enum_v<V>);
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Integer;
    p.TypeName = u"Integer";
    using U = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
    p.Min = static_cast<long long>(std::numeric_limits<U>::min());
    // The largest unsigned 64-bit value does not fit in long long and would turn into -1 when
    // cast, so the upper bound stops at the largest long long.
    if constexpr (std::is_unsigned_v<U> && sizeof(U) >= sizeof(long long))
        p.Max = std::numeric_limits<long long>::max();
    else
        p.Max = static_cast<long long>(std::numeric_limits<U>::max());
    p.Get = [Get](TPersistent& o) { return TFormValue::Integer(static_cast<long long>(std::invoke(Get, PropertyTablesDetail::As<T>(o)))); };
    p.Set = [Set](TPersistent& o, const TFormValue& v) { std::invoke(Set, PropertyTablesDetail::As<T>(o), static_cast<V>(v.Int)); };
    if (Default)
        p.Default = TFormValue::Integer(*Default);
    return p;
}

// A 32-bit colour: a name from Constants or $RRGGBB-style hexadecimal (red in the low byte).
template <typename T, typename G, typename S>
TPropInfo ColorProp(String Name, G Get, S Set, std::vector<std::pair<String, long long>> Constants,
                    std::optional<long long> Default = std::nullopt)
{
    using V = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Integer;
    p.TypeName = u"TColor";
    // The range spans both the signed and the unsigned reading of 32 bits, so -1 and 4294967295
    // are both within it; Set folds them into the same pattern.
    p.Min = std::numeric_limits<std::int32_t>::min();
    p.Max = std::numeric_limits<std::uint32_t>::max();
    p.Hex = true;
    // Constants and the value read back are kept as unsigned 32-bit patterns.
    for (auto& c : Constants)
        c.second = static_cast<long long>(static_cast<std::uint32_t>(c.second));
    p.Constants = std::move(Constants);
    p.Get = [Get](TPersistent& o) {
        return TFormValue::Integer(static_cast<long long>(static_cast<std::uint32_t>(std::invoke(Get, PropertyTablesDetail::As<T>(o)))));
    };
    // Cutting to 32 bits first makes signed and unsigned spellings agree: -16777208 becomes
    // $FF000008, which is 4278190088, the form that Get answers too.
    p.Set = [Set](TPersistent& o, const TFormValue& v) {
        std::invoke(Set, PropertyTablesDetail::As<T>(o), static_cast<V>(static_cast<std::uint32_t>(v.Int)));
    };
    if (Default)
        p.Default = TFormValue::Integer(static_cast<long long>(static_cast<std::uint32_t>(*Default)));
    return p;
}

template <typename T, typename G, typename S>
TPropInfo BoolProp(String Name, G Get, S Set, std::optional<bool> Default = std::nullopt)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Boolean;
    p.TypeName = u"Boolean";
    p.Get = [Get](TPersistent& o) { return TFormValue::Ident(std::invoke(Get, PropertyTablesDetail::As<T>(o)) ? u"True" : u"False"); };
    // Only the exact spelling True sets the property; other text, even true in lower case, counts
    // as False, so the caller must hand over the canonical identifier.
    p.Set = [Set](TPersistent& o, const TFormValue& v) { std::invoke(Set, PropertyTablesDetail::As<T>(o), v.Text == u"True"); };
    if (Default)
        p.Default = TFormValue::Ident(*Default ? u"True" : u"False");
    return p;
}

template <typename T, typename G, typename S>
TPropInfo FloatProp(String Name, G Get, S Set, std::optional<double> Default = std::nullopt)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Float;
    p.TypeName = u"Double";
    // Widening a float getter keeps its rounding: 0.1f reads back as about 0.10000000149, so a
    // Default of 0.1 differs from it while 0.1f matches.
    p.Get = [Get](TPersistent& o) { return TFormValue::FloatValue(static_cast<double>(std::invoke(Get, PropertyTablesDetail::As<T>(o)))); };
    p.Set = [Set](TPersistent& o, const TFormValue& v) { std::invoke(Set, PropertyTablesDetail::As<T>(o), v.Float); };
    if (Default)
        p.Default = TFormValue::FloatValue(*Default);
    return p;
}

template <typename T, typename G, typename S>
TPropInfo StrProp(String Name, G Get, S Set, std::optional<String> Default = std::nullopt)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::String;
    p.TypeName = u"String";
    p.Get = [Get](TPersistent& o) { return TFormValue::StringValue(String(std::invoke(Get, PropertyTablesDetail::As<T>(o)))); };
    p.Set = [Set](TPersistent& o, const TFormValue& v) { std::invoke(Set, PropertyTablesDetail::As<T>(o), v.Text); };
    if (Default)
        p.Default = TFormValue::StringValue(*Default);
    return p;
}

// Names lists the enumeration's members by ordinal: {u"alNone", u"alTop", ...}.
template <typename T, typename G, typename S>
TPropInfo EnumProp(String Name, String TypeName, G Get, S Set, std::vector<String> Names,
                   std::optional<std::remove_cvref_t<std::invoke_result_t<G, T&>>> Default = std::nullopt)
{
    using E = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Enum;
    p.TypeName = std::move(TypeName);
    p.Names = std::move(Names);
    // Names must be in p by now, as the closures capture their own copies, which stay valid when p
    // is moved. An ordinal past the list, such as 5 with two names, is answered as the text 5.
    p.Get = [Get, names = p.Names](TPersistent& o) {
        const auto i = static_cast<std::size_t>(std::invoke(Get, PropertyTablesDetail::As<T>(o)));
        return TFormValue::Ident(i < names.size() ? names[i] : IntToStr(static_cast<long long>(i)));
    };
    p.Set = [Set, names = p.Names](TPersistent& o, const TFormValue& v) {
        std::invoke(Set, PropertyTablesDetail::As<T>(o), static_cast<E>(PropertyTablesDetail::OrdinalOf(names, v.Text)));
    };
    // Building the property raises std::out_of_range when the default's ordinal has no entry in
    // Names, so a list that is too short shows up at registration.
    if (Default)
        p.Default = TFormValue::Ident(p.Names.at(static_cast<std::size_t>(*Default)));
    return p;
}

// A TSet<E>; Names lists E's members by ordinal.
template <typename T, typename G, typename S>
TPropInfo SetProp(String Name, String TypeName, G Get, S Set, std::vector<String> Names,
                  std::optional<std::remove_cvref_t<std::invoke_result_t<G, T&>>> Default = std::nullopt)
{
    using TS = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Set;
    p.TypeName = std::move(TypeName);
    p.Names = std::move(Names);
    // Shared by Get and the default, so both list members in ordinal order. Raw bits 101 (5) with
    // names a, b, c give a and c. The loop stops at 64 because shifting a 64-bit value by 64 or
    // more is undefined.
    auto toValue = [names = p.Names](TS s) {
        std::vector<String> members;
        for (std::size_t i = 0; i < names.size() && i < 64; ++i)
            if (s.Raw() & (std::uint64_t{1} << i))
                members.push_back(names[i]);
        return TFormValue::SetValue(std::move(members));
    };
    p.Get = [Get, toValue](TPersistent& o) { return toValue(std::invoke(Get, PropertyTablesDetail::As<T>(o))); };
    p.Set = [Set, names = p.Names](TPersistent& o, const TFormValue& v) {
        std::uint64_t raw = 0;
        for (const String& n : v.Names)
            raw |= std::uint64_t{1} << PropertyTablesDetail::OrdinalOf(names, n);
        std::invoke(Set, PropertyTablesDetail::As<T>(o), TS::FromRaw(raw));
    };
    if (Default)
        p.Default = toValue(*Default);
    return p;
}

// Bytes in a std::vector<std::uint8_t>-like container; written as { hex }.
template <typename T, typename G, typename S>
TPropInfo BinaryProp(String Name, G Get, S Set)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Binary;
    p.TypeName = u"binary data";
    p.Get = [Get](TPersistent& o) {
        const auto& bytes = std::invoke(Get, PropertyTablesDetail::As<T>(o));
        return TFormValue::BinaryValue(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    };
    p.Set = [Set](TPersistent& o, const TFormValue& v) { std::invoke(Set, PropertyTablesDetail::As<T>(o), v.Bytes); };
    p.Default = TFormValue::BinaryValue({});
    return p;
}

// A string list's lines and the reverse, for StringsProp tables over a TStrings.
TICKROW_API std::vector<String> LinesOf(const TStrings& Strings);
TICKROW_API void AssignLines(TStrings& Target, const std::vector<String>& Lines);

// A list of strings, written as ( 'a' 'b' ). Get answers and Set takes std::vector<String>.
template <typename T, typename G, typename S>
TPropInfo StringsProp(String Name, G Get, S Set)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Strings;
    p.TypeName = u"TStrings";
    p.Get = [Get](TPersistent& o) {
        TFormValue v;
        v.Kind = TValueKind::List;
        for (const String& s : std::invoke(Get, PropertyTablesDetail::As<T>(o)))
            v.Items.push_back(TFormValue::StringValue(s));
        return v;
    };
    p.Set = [Set](TPersistent& o, const TFormValue& v) {
        std::vector<String> lines;
        for (const TFormValue& item : v.Items)
            lines.push_back(item.Text);
        std::invoke(Set, PropertyTablesDetail::As<T>(o), lines);
    };
    TFormValue empty;
    empty.Kind = TValueKind::List;
    p.Default = empty;
    return p;
}

// A link to another component of the form (R or a class derived from it); nil by default.
template <typename T, typename R, typename G, typename S>
TPropInfo RefProp(String Name, G Get, S Set)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Reference;
    p.TypeName = ShortTypeName(typeid(R));
    p.GetComponent = [Get](TPersistent& o) -> TComponent* { return std::invoke(Get, PropertyTablesDetail::As<T>(o)); };
    // A null component clears the link. One of an unrelated class also arrives as nullptr, as
    // dynamic_cast fails quietly, so Accepts is the way to tell the two apart beforehand.
    p.SetComponent = [Set](TPersistent& o, TComponent* c) { std::invoke(Set, PropertyTablesDetail::As<T>(o), dynamic_cast<R*>(c)); };
    p.Accepts = [](TComponent& c) { return dynamic_cast<R*>(&c) != nullptr; };
    return p;
}

// The bound method stored in an event by the reader; it keeps the method's name, so that
// the writer can name it again.
template <typename Sig>
struct TBoundMethod;

// An event handler bound by name, callable like the handler.
template <typename R, typename... A>
struct TBoundMethod<R(A...)> {
    std::function<R(A...)> Fn;
    String Name;
    R operator()(A... Args) const { return Fn(std::forward<A>(Args)...); }
};

// An event held in a public std::function member: EventProp<TButton>(u"OnClick", &TButton::OnClick).
template <typename T, typename C, typename R, typename... A>
TPropInfo EventProp(String Name, std::function<R(A...)> C::*Member)
{
    using Fn = std::function<R(A...)>;
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Event;
    p.TypeName = u"event";
    p.EventType = &typeid(Fn);
    p.SetEvent = [Member](TPersistent& o, const std::any& Method) {
        // any_cast matches the exact type: a Method holding a bare lambda or a function of another
        // signature yields null, and the event keeps its present handler.
        const Fn* f = std::any_cast<Fn>(&Method);
        if (!f)
            return false;
        PropertyTablesDetail::As<T>(o).*Member = *f;
        return true;
    };
    p.EventMethod = [Member](TPersistent& o) {
        // The target is found only when the handler was stored as a TBoundMethod of this
        // signature. An empty event or one assigned a lambda in code gives an empty name.
        const auto* bound = (PropertyTablesDetail::As<T>(o).*Member).template target<TBoundMethod<R(A...)>>();
        return bound ? bound->Name : String();
    };
    return p;
}

// A persistent the object owns (a font): Get answers a reference or pointer to it.
template <typename T, typename G>
TPropInfo ObjectProp(String Name, G Get)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Object;
    // The owner keeps the object and only a pointer to it is handed out, so there is no setter:
    // changes are made through the pointer.
    p.GetObject = [Get](TPersistent& o) -> TPersistent* {
        return PropertyTablesDetail::PointerOf(std::invoke(Get, PropertyTablesDetail::As<T>(o)));
    };
    p.TypeName = u"object";
    return p;
}

// A collection the object owns; Get answers a reference or pointer to a class with Count(),
// Items(i), Add() and Clear() (TCollection and its descendants). Stored when not empty.
template <typename T, typename G>
TPropInfo CollectionProp(String Name, G Get)
{
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = TPropKind::Collection;
    p.TypeName = u"collection";
    // The getter runs on every access, so nothing goes stale if the object swaps its collection
    // between calls.
    auto coll = [Get](TPersistent& o) { return PropertyTablesDetail::PointerOf(std::invoke(Get, PropertyTablesDetail::As<T>(o))); };
    p.ItemCount = [coll](TPersistent& o) { return static_cast<int>(coll(o)->Count()); };
    p.Item = [coll](TPersistent& o, int i) -> TPersistent* { return coll(o)->Items(i); };
    p.AddItem = [coll](TPersistent& o) -> TPersistent* { return coll(o)->Add(); };
    p.ClearItems = [coll](TPersistent& o) { coll(o)->Clear(); };
    return p;
}

namespace PropertyTablesDetail {

// Tested at compile time, since new T(Owner) would not compile for an abstract class or one
// without such a constructor. Those get an empty factory: they can be registered, but Create
// raises.
template <typename T>
TClassInfo::TFactory FactoryFor()
{
    if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
        return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
    else
        return {};
}

} // namespace PropertyTablesDetail

// Registers T with the published properties Props, inheriting Base's table (void: none).
template <typename T, typename Base = void>
const TClassInfo& RegisterClass(TClassRegistry& Registry, std::vector<TPropInfo> Props)
{
    // Takes the registry explicitly because TClassRegistry::Instance() must not be entered again
    // while it is still filling itself through RegisterPlatformClasses, which can pass its own
    // Registry here.
    static_assert(std::is_base_of_v<TPersistent, T>);
    const std::type_info* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        base = &typeid(Base);
    }
    return Registry.Add(TClassInfo(ShortTypeName(typeid(T)), QualifiedTypeName(typeid(T)), typeid(T), PropertyTablesDetail::FactoryFor<T>(),
                                   base, String(), std::move(Props)));
}

template <typename T, typename Base = void>
const TClassInfo& RegisterClass(std::vector<TPropInfo> Props)
{
    return RegisterClass<T, Base>(TClassRegistry::Instance(), std::move(Props));
}

// The same by names: RegisterClass<TTickrow>(u"TTickrow", u"TDBGrid", {...}).
template <typename T>
const TClassInfo& RegisterClass(String Name, String BaseName, std::vector<TPropInfo> Props)
{
    static_assert(std::is_base_of_v<TPersistent, T>);
    // With no base type given, Base() goes by BaseName; an empty one makes T a root class. Name
    // may differ from the C++ name, yet T itself can still be registered once only.
    return TClassRegistry::Instance().Add(TClassInfo(std::move(Name), QualifiedTypeName(typeid(T)), typeid(T),
                                                     PropertyTablesDetail::FactoryFor<T>(), nullptr, std::move(BaseName), std::move(Props)));
}
