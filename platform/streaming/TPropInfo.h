#pragma once
// One published property of a class: its kind, how to read and write it on an object, its
// declared default and when it is stored. Tables of these drive the form reader and writer.
// Build entries with the helpers in PropertyTables.h rather than by hand.

#include "FormSyntax.h"
#include "TComponent.h"
#include "TickrowExport.h"

#include <any>
#include <functional>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

enum class TPropKind { Integer, Boolean, Float, String, Enum, Set, Binary, Strings, Reference, Event, Object, Collection };

struct TICKROW_API TPropInfo {
    String Name;
    TPropKind Kind = TPropKind::Integer;
    String TypeName;  // for messages: "Integer", "TAlign", "TDataSource"

    // Integer: the accepted range, names for particular values (colours, character sets) and
    // whether the writer prefers hexadecimal.
    long long Min = 0;
    long long Max = 0;
    std::vector<std::pair<String, long long>> Constants;
    bool Hex = false;
    // Enum and Set: member names by ordinal.
    std::vector<String> Names;

    // Value kinds (Integer to Strings): the value in its canonical form (see PropertyTables.h).
    std::function<TFormValue(TPersistent&)> Get;
    std::function<void(TPersistent&, const TFormValue&)> Set;
    std::optional<TFormValue> Default;
    // When present and false, the property is not written whatever its value.
    std::function<bool(TPersistent&)> Stored;

    // Reference: a component of the form, linked by name after every component exists.
    std::function<TComponent*(TPersistent&)> GetComponent;
    std::function<void(TPersistent&, TComponent*)> SetComponent;
    std::function<bool(TComponent&)> Accepts;

    // Event: a published method of the form. SetEvent receives the bound method made by
    // the form class (an std::any holding the event's std::function) and answers false when
    // its type does not fit; EventMethod answers the bound method's name, or empty.
    const std::type_info* EventType = nullptr;
    std::function<bool(TPersistent&, const std::any&)> SetEvent;
    std::function<String(TPersistent&)> EventMethod;

    // Object: a persistent owned by the object (a font); written as Name.Sub = value.
    std::function<TPersistent*(TPersistent&)> GetObject;

    // Collection: items read and written as `< item ... end >`.
    std::function<int(TPersistent&)> ItemCount;
    std::function<TPersistent*(TPersistent&, int)> Item;
    std::function<TPersistent*(TPersistent&)> AddItem;
    std::function<void(TPersistent&)> ClearItems;

    TPropInfo&& WithStored(std::function<bool(TPersistent&)> Predicate) &&
    {
        Stored = std::move(Predicate);
        return std::move(*this);
    }
};
