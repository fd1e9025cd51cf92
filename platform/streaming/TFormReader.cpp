/*
 * Fills an existing root component from a form description. Read parses the text, checks the
 * class, applies the root's properties and then creates the described components one by one,
 * placing each in its container. References between components are queued and resolved once all of
 * them exist; after that reading is ended for every component and the loaded calls follow. TState
 * carries the created components and the queue through one Read. If a step fails, the created
 * components are deleted and their fields cleared before the error goes on.
 */
#include "TFormReader.h"

#include "TFormParser.h"

#include <limits>

namespace {

String Lower(const String& s) { return LowerCase(s); }

std::vector<String> SplitPath(const String& Path)
{
    std::vector<String> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = Path.find(u'.', start);
        parts.push_back(Path.substr(start, dot == String::npos ? String::npos : dot - start));
        if (dot == String::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

struct TFormReader::TState {
    // Node points into the description tree, which must outlive the state. Field is null when the
    // form class declares no field of the component's name.
    struct TCreated {
        TComponent* Component;
        const TFormObject* Node;
        const TFormClass::TField* Field;
    };
    // A reference waiting for its component. Object and Prop are plain pointers that have to stay
    // valid until ResolveFixups runs; Path is kept for its error messages.
    struct TFixup {
        TPersistent* Object;
        const TPropInfo* Prop;
        TFormValue Value;
        String Path;
    };

    TFormReader& Reader;
    // Kept in creation order, a container before its children. Discard deletes backwards along it,
    // and Read makes the final calls forwards.
    std::vector<TCreated> Created;
    std::vector<TFixup> Fixups;

    [[noreturn]] void Fail(TSourcePos Pos, const String& Property, const String& What) const
    {
        throw EFormError(Reader.FSourceName, Pos.Line, Pos.Column, Property, What);
    }

    // Runs Fn; a run-time error from the component's own code becomes a positioned one.
    template <typename Fn>
    void Guarded(TSourcePos Pos, const String& Property, Fn&& F) const
    {
        try {
            F();
        } catch (const EFormError&) {
            // This error already has a position, often a more exact one than Pos, so it must not
            // be wrapped again.
            throw;
        } catch (const Exception& e) {
            Fail(Pos, Property, e.Message());
        }
    }

    void ApplyProperties(TPersistent& Object, const TClassInfo& Info, const std::vector<TFormProperty>& Props, const String& Path)
    {
        for (const TFormProperty& p : Props)
            ApplyProperty(Object, Info, p, Path);
    }

    // Follows a dotted name inward: each part but the last must be an object property that is
    // assigned, and the last one receives the value. For Font.Color in Label1 the loop steps into
    // Font, and the path for errors grows to Label1.Font.Color.
    void ApplyProperty(TPersistent& Object, const TClassInfo& Info, const TFormProperty& Prop, const String& ObjectPath)
    {
        const std::vector<String> parts = SplitPath(Prop.Name);
        TPersistent* target = &Object;
        const TClassInfo* info = &Info;
        String path = ObjectPath;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const TPropInfo* p = info->FindProperty(parts[i]);
            path += u"." + parts[i];
            if (!p)
                Fail(Prop.Pos, path, u"unknown property of " + info->Name());
            if (p->Kind != TPropKind::Object)
                Fail(Prop.Pos, path, u"not an object property, so it has no property " + parts[i + 1]);
            TPersistent* sub = p->GetObject(*target);
            if (!sub)
                Fail(Prop.Pos, path, u"the object is not assigned");
            // The class comes from the sub-object itself rather than from the property that holds
            // it, so the next name is looked up among the properties of the actual object.
            info = TClassRegistry::Instance().ClassOf(*sub);
            if (!info)
                Fail(Prop.Pos, path, u"the class " + QualifiedTypeName(typeid(*sub)) + u" is not registered");
            target = sub;
        }
        path += u"." + parts.back();
        const TPropInfo* p = info->FindProperty(parts.back());
        if (!p)
            Fail(Prop.Pos, path, u"unknown property of " + info->Name());
        ApplyValue(*target, *p, Prop.Value, path);
    }

    // Because this never returns, the cases in Canonical can end with it without running into the
    // next case.
    [[noreturn]] void WrongType(const TPropInfo& P, const TFormValue& V, const String& Path, const String& Expected) const
    {
        Fail(V.Pos, Path, u"expected " + Expected + u" for " + P.TypeName + u", found " + ValueKindText(V.Kind));
    }

    // Checks a value against the property's type and returns it in one standard form, so setters
    // see declared spellings and a fixed member order however the text was written. References,
    // events, objects and collections are handled in ApplyValue and do not come here.
    TFormValue Canonical(const TPropInfo& P, const TFormValue& V, const String& Path) const
    {
        switch (P.Kind) {
        case TPropKind::Integer: {
            long long n = 0;
            if (V.Kind == TValueKind::Integer) {
                n = V.Int;
            } else if (V.Kind == TValueKind::Ident) {
                bool found = false;
                // A named constant is replaced by its number, which then passes the same range
                // check as a written one.
                for (const auto& c : P.Constants) {
                    if (Lower(c.first) == Lower(V.Text)) {
                        n = c.second;
                        found = true;
                        break;
                    }
                }
                if (!found)
                    Fail(V.Pos, Path, u"'" + V.Text + u"' is not a value of " + P.TypeName);
            } else {
                WrongType(P, V, Path, u"an integer");
            }
            if (n < P.Min || n > P.Max)
                Fail(V.Pos, Path, u"the value " + IntToStr(n) + u" is out of range for " + P.TypeName);
            return TFormValue::Integer(n);
        }
        case TPropKind::Boolean:
            if (V.Kind == TValueKind::Ident && (Lower(V.Text) == u"true" || Lower(V.Text) == u"false"))
                return TFormValue::Ident(Lower(V.Text) == u"true" ? u"True" : u"False");
            WrongType(P, V, Path, u"True or False");
        case TPropKind::Float:
            // A whole number is accepted for a real property, so 2 becomes 2.0.
            if (V.Kind == TValueKind::Integer)
                return TFormValue::FloatValue(static_cast<double>(V.Int));
            if (V.Kind == TValueKind::Float)
                return TFormValue::FloatValue(V.Float);
            WrongType(P, V, Path, u"a number");
        case TPropKind::String:
            if (V.Kind == TValueKind::String)
                return TFormValue::StringValue(V.Text);
            WrongType(P, V, Path, u"a string");
        case TPropKind::Enum:
            if (V.Kind != TValueKind::Ident)
                WrongType(P, V, Path, u"an identifier");
            for (const String& n : P.Names)
                if (Lower(n) == Lower(V.Text))
                    return TFormValue::Ident(n);
            Fail(V.Pos, Path, u"'" + V.Text + u"' is not a value of " + P.TypeName);
        case TPropKind::Set: {
            if (V.Kind != TValueKind::Set)
                WrongType(P, V, Path, u"a set");
            // One flag per declared member drops duplicates and restores the declared order: with
            // a, b and c declared, [C, a, c] becomes [a, c].
            std::vector<bool> in(P.Names.size(), false);
            for (const String& m : V.Names) {
                bool found = false;
                for (std::size_t i = 0; i < P.Names.size(); ++i) {
                    if (Lower(P.Names[i]) == Lower(m)) {
                        in[i] = found = true;
                        break;
                    }
                }
                if (!found)
                    Fail(V.Pos, Path, u"'" + m + u"' is not a member of " + P.TypeName);
            }
            std::vector<String> members;
            for (std::size_t i = 0; i < P.Names.size(); ++i)
                if (in[i])
                    members.push_back(P.Names[i]);
            return TFormValue::SetValue(std::move(members));
        }
        case TPropKind::Binary:
            if (V.Kind == TValueKind::Binary)
                return V;
            WrongType(P, V, Path, u"binary data");
        case TPropKind::Strings:
            if (V.Kind != TValueKind::List)
                WrongType(P, V, Path, u"a list of strings");
            for (const TFormValue& item : V.Items)
                if (item.Kind != TValueKind::String)
                    Fail(item.Pos, Path, u"expected a string in the list, found " + ValueKindText(item.Kind));
            return V;
        default:
            break;
        }
        TICKROW_ASSERT(false);
        return V;
    }

    // The property's kind decides the route: references may have to wait, events and collections
    // have steps of their own, and plain values go through Canonical to the property's setter.
    void ApplyValue(TPersistent& Target, const TPropInfo& P, const TFormValue& V, const String& Path)
    {
        switch (P.Kind) {
        case TPropKind::Reference:
            if (V.Kind != TValueKind::Ident)
                WrongType(P, V, Path, u"a component name");
            // nil needs no lookup and is set at once. It is tested before any component name.
            if (Lower(V.Text) == u"nil") {
                Guarded(V.Pos, Path, [&] { P.SetComponent(Target, nullptr); });
                return;
            }
            // The named component may come later in the text, so the reference is only queued
            // here.
            Fixups.push_back({&Target, &P, V, Path});
            return;
        case TPropKind::Event: {
            if (V.Kind != TValueKind::Ident)
                WrongType(P, V, Path, u"a method name");
            const TFormClass::TMethod* m = Reader.FClass.FindMethod(V.Text);
            if (!m)
                Fail(V.Pos, Path, u"the form class " + Reader.FClass.Name() + u" has no method " + V.Text);
            // Bind ties the method to this root and returns it as a std::function inside a
            // std::any. SetEvent returns false when that does not fit the event.
            const std::any bound = m->Bind(Reader.FRoot);
            if (!P.SetEvent(Target, bound))
                Fail(V.Pos, Path, u"the method " + m->Name + u" does not fit the event's type");
            return;
        }
        case TPropKind::Object:
            Fail(V.Pos, Path, u"an object property: set its properties one by one (" + P.Name + u".Name = ...)");
        case TPropKind::Collection: {
            if (V.Kind != TValueKind::Collection)
                WrongType(P, V, Path, u"a collection (< item ... end >)");
            // Items already present are cleared first, so the described items replace them instead
            // of following them.
            Guarded(V.Pos, Path, [&] { P.ClearItems(Target); });
            for (std::size_t i = 0; i < V.Elements.size(); ++i) {
                const TFormItem& e = V.Elements[i];
                // Items are numbered from 0, which gives error paths such as
                // Grid1.Columns[0].Width.
                const String itemPath = Path + u"[" + IntToStr(static_cast<long long>(i)) + u"]";
                TPersistent* item = nullptr;
                Guarded(e.Pos, itemPath, [&] { item = P.AddItem(Target); });
                const TClassInfo* info = TClassRegistry::Instance().ClassOf(*item);
                if (!info)
                    Fail(e.Pos, itemPath, u"the item class " + QualifiedTypeName(typeid(*item)) + u" is not registered");
                // Items take the same route as components, so they may hold references, events and
                // collections of their own.
                ApplyProperties(*item, *info, e.Properties, itemPath);
            }
            return;
        }
        default: {
            const TFormValue value = Canonical(P, V, Path);
            Guarded(V.Pos, Path, [&] { P.Set(Target, value); });
            return;
        }
        }
    }

    // Creates one component, sets it up and then does the same for its children, so containers
    // exist before what they hold.
    void ReadObject(const TFormObject& Node, TComponent& Container)
    {
        const auto& registry = TClassRegistry::Instance();
        const TFormClass::TField* field = Reader.FClass.FindField(Node.Name);
        const TClassInfo* info = nullptr;
        TClassInfo::TFactory factory;
        // When the written class differs from the field's type, the class is looked up by name
        // instead. Assign still accepts it further down if it derives from the field's type.
        if (field && Lower(ShortTypeName(*field->Type)) == Lower(Node.ClassName)) {
            info = registry.FindType(*field->Type);
            if (!info)
                Fail(Node.ClassPos, String(), u"the class " + QualifiedTypeName(*field->Type) + u" of the field " + field->Name + u" is not registered");
            factory = field->Create;
        } else {
            info = registry.FindClass(Node.ClassName);
            if (!info)
                Fail(Node.ClassPos, String(), u"unknown class " + Node.ClassName);
        }
        // Without a factory from the field, the registered class has to create the component
        // itself.
        if (!factory && !info->CanCreate())
            Fail(Node.ClassPos, String(), u"the class " + info->Name() + u" cannot be created");
        TComponent* c = nullptr;
        Guarded(Node.ClassPos, String(), [&] { c = factory ? factory(&Reader.FRoot) : info->Create(&Reader.FRoot); });
        // Recorded before the steps below, which can throw, so that Discard finds the component.
        Created.push_back({c, &Node, field});
        // Loading begins before the name, the place and the properties are set; Read ends it once
        // the references are resolved.
        c->BeginLoading();
        Guarded(Node.Pos, String(), [&] { c->SetName(Node.Name); });
        Guarded(Node.Pos, String(), [&] { PlaceReadComponent(*c, Container); });
        // The field is filled before the properties and children are read. Assign returns false if
        // the component is not of the field's type.
        if (field && !field->Assign(Reader.FRoot, c))
            Fail(Node.ClassPos, String(), u"the field " + field->Name + u" is declared as " + QualifiedTypeName(*field->Type) + u", not as " + info->Name());
        // The path starts with the component's own name, not with the names of its containers.
        ApplyProperties(*c, *info, Node.Properties, Node.Name);
        // Children are placed in this component, but their factories still receive the root.
        for (const TFormObject& child : Node.Children)
            ReadObject(child, *c);
    }

    void ResolveFixups()
    {
        for (const TFixup& f : Fixups) {
            // A reference may name the root itself, so its name is compared before the root is
            // asked for a component.
            TComponent* target = Lower(f.Value.Text) == Lower(Reader.FRoot.Name()) ? &Reader.FRoot : Reader.FRoot.FindComponent(f.Value.Text);
            if (!target)
                Fail(f.Value.Pos, f.Path, u"no component named " + f.Value.Text);
            // The type is checked before the setter runs, so a misfit is reported with both type
            // names.
            if (!f.Prop->Accepts(*target))
                Fail(f.Value.Pos, f.Path, f.Value.Text + u" is a " + target->ClassName() + u", not a " + f.Prop->TypeName);
            Guarded(f.Value.Pos, f.Path, [&] { f.Prop->SetComponent(*f.Object, target); });
        }
    }

    // Undoes the creation part of a failed read. The fields are set to null first, so the root
    // does not keep pointers to deleted components.
    void Discard() noexcept
    {
        for (const TCreated& c : Created)
            if (c.Field)
                c.Field->Assign(Reader.FRoot, nullptr);
        // Reverse creation order deletes children before the component that contains them.
        for (auto it = Created.rbegin(); it != Created.rend(); ++it)
            delete it->Component;
        Created.clear();
    }
};

TFormReader::TFormReader(TComponent& Root, const TFormClass& Class, String SourceName)
    : FRoot(Root), FClass(Class), FSourceName(std::move(SourceName))
{
}

TFormReader::~TFormReader() = default;

void TFormReader::Read(std::string_view Source)
{
    // Parsing is complete before the root is touched, so a syntax error leaves it unchanged. The
    // tree has to live until the inner Read returns, because TState points into it.
    const TFormObject root = ParseFormDescription(Source, FSourceName);
    Read(root);
}

void TFormReader::Read(const TFormObject& RootObject)
{
    TState state{*this, {}, {}};
    if (Lower(RootObject.ClassName) != Lower(FClass.Name()))
        state.Fail(RootObject.ClassPos, String(), u"the description is of the class " + RootObject.ClassName + u", not of " + FClass.Name());
    const TClassInfo* rootInfo = nullptr;
    // PropertyClass throws if the class is not registered, and Guarded adds the position. This
    // check and the one on the class name come before BeginLoading, so neither failure alters the
    // root.
    state.Guarded(RootObject.ClassPos, String(), [&] { rootInfo = &FClass.PropertyClass(); });
    FRoot.BeginLoading();
    try {
        state.Guarded(RootObject.Pos, String(), [&] { FRoot.SetName(RootObject.Name); });
        state.ApplyProperties(FRoot, *rootInfo, RootObject.Properties, RootObject.Name);
        for (const TFormObject& child : RootObject.Children)
            state.ReadObject(child, FRoot);
        // Every described component exists by now, so references to later ones can be found.
        state.ResolveFixups();
        // Reading is ended for all components before the first loaded call, so code run by
        // CallLoaded finds the properties and references of the others already set.
        FRoot.EndReading();
        for (const auto& c : state.Created)
            c.Component->EndReading();
        // The root's loaded call comes first and the others follow in creation order. An error
        // here still discards all created components.
        state.Guarded(RootObject.Pos, RootObject.Name, [&] { CallLoaded(FRoot); });
        for (const auto& c : state.Created)
            state.Guarded(c.Node->Pos, c.Node->Name, [&] { CallLoaded(*c.Component); });
    } catch (...) {
        state.Discard();
        throw;
    }
}

void ReadForm(TComponent& Root, const TFormClass& Class, std::string_view Source, const String& SourceName)
{
    TFormReader(Root, Class, SourceName).Read(Source);
}
