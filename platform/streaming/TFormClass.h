#pragma once
// What a form class declares for its description: its published component fields with
// their C++ types, and its published methods (the handlers events are bound to).
//
//   static const auto Class = TFormClassOf<TForm31, TForm>(u"TForm31")
//       .DeclareField(u"DBGrid1", &TForm31::DBGrid1)   // a Tickrow::TDBGrid*
//       .DeclareMethod(u"Button1Click", &TForm31::Button1Click);
//
// The reader creates a component whose name is a declared field from the field's type when
// the written class name is that type's name, so the field decides which "TDBGrid" is meant.

#include "PropertyTables.h"
#include "TClassRegistry.h"
#include "TickrowExport.h"

#include <any>
#include <functional>
#include <typeinfo>
#include <vector>

class TICKROW_API TFormClass {
public:
    // A published component field: its name, C++ type, how to create an object of that type and how
    // to assign it.
    struct TField {
        String Name;
        const std::type_info* Type = nullptr;
        TClassInfo::TFactory Create;                            // empty for an abstract type
        std::function<bool(TComponent& Root, TComponent* C)> Assign;  // false: C is not of the field's type
    };
    // A published method: its name and how to bind it to a form as an event handler.
    struct TMethod {
        String Name;
        std::function<std::any(TComponent& Root)> Bind;  // the event's std::function, bound to Root
    };

    const String& Name() const { return FName; }
    // The registered class whose published properties the root object has.
    const TClassInfo& PropertyClass() const;
    const std::type_info& RootType() const { return *FRootType; }

    const TField* FindField(const String& FieldName) const;
    const TMethod* FindMethod(const String& MethodName) const;
    const std::vector<TField>& Fields() const { return FFields; }

protected:
    TFormClass(String Name, const std::type_info& RootType, const std::type_info& PropertyType);

    String FName;
    const std::type_info* FRootType;
    const std::type_info* FPropertyType;
    std::vector<TField> FFields;
    std::vector<TMethod> FMethods;
};

// C is the form class; Base the registered class whose properties the form's root object
// has (TForm, or C itself when C is registered).
template <typename C, typename Base = C>
class TICKROW_API TFormClassOf : public TFormClass {
public:
    explicit TFormClassOf(String Name) : TFormClass(std::move(Name), typeid(C), typeid(Base)) {}

    template <typename F>
    TFormClassOf&& DeclareField(String FieldName, F* C::*Member) &&
    {
        TField f;
        f.Name = std::move(FieldName);
        f.Type = &typeid(F);
        f.Create = PropertyTablesDetail::FactoryFor<F>();
        f.Assign = [Member](TComponent& Root, TComponent* Component) {
            F* typed = Component ? dynamic_cast<F*>(Component) : nullptr;
            if (Component && !typed)
                return false;
            dynamic_cast<C&>(Root).*Member = typed;
            return true;
        };
        FFields.push_back(std::move(f));
        return std::move(*this);
    }

    template <typename R, typename... A>
    TFormClassOf&& DeclareMethod(String MethodName, R (C::*Method)(A...)) &&
    {
        TMethod m;
        m.Name = MethodName;
        m.Bind = [Method, MethodName](TComponent& Root) {
            C* self = &dynamic_cast<C&>(Root);
            std::function<R(A...)> fn = TBoundMethod<R(A...)>{Bind(self, Method), MethodName};
            return std::any(std::move(fn));
        };
        FMethods.push_back(std::move(m));
        return std::move(*this);
    }
};
