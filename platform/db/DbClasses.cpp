/*
 * Describes the data source, the data set and the client data set to the class registry: each
 * property by name with the functions that read and write it, each event by its member. TDataSet
 * is registered ahead of TClientDataSet, which names it as its base. The client data set's stored
 * table passes through here as a list of lines, split from its text when read and joined again
 * when set.
 */
#include "DbClasses.h"

#include "PropertyTables.h"
#include "TClientDataSet.h"
#include "TDataSource.h"

namespace {

// A collection the platform does not implement; an empty one (`<>`) is accepted.
template <typename T>
TPropInfo EmptyCollection(String Name)
{
    // Builds a property that always counts 0 items and has nothing to clear, so an empty
    // collection loads without effect. The first attempt to add an item raises EReadError with the
    // property's name.
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Collection;
    p.TypeName = u"collection";
    p.ItemCount = [](TPersistent&) { return 0; };
    p.Item = [](TPersistent&, int) -> TPersistent* { return nullptr; };
    // Name is captured by value because the function is called long after EmptyCollection has
    // returned.
    p.AddItem = [Name](TPersistent&) -> TPersistent* { throw EReadError(Name + u" cannot hold items"); };
    p.ClearItems = [](TPersistent&) {};
    return p;
}

} // namespace

void RegisterDbClasses(TClassRegistry& R)
{
    RegisterClass<TDataSource, TComponent>(R, {
        RefProp<TDataSource, TDataSet>(u"DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet),
        BoolProp<TDataSource>(u"Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled, true),
        BoolProp<TDataSource>(u"AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit, true),
        EventProp<TDataSource>(u"OnDataChange", &TDataSource::OnDataChange),
        EventProp<TDataSource>(u"OnStateChange", &TDataSource::OnStateChange),
        EventProp<TDataSource>(u"OnUpdateData", &TDataSource::OnUpdateData),
    });
    RegisterClass<TDataSet, TComponent>(R, {
        // Set while loading, the data set opens in Loaded.
        BoolProp<TDataSet>(u"Active", &TDataSet::Active, &TDataSet::SetActive, false),
        BoolProp<TDataSet>(u"ReadOnly", &TDataSet::ReadOnly, &TDataSet::SetReadOnly, false),
        EventProp<TDataSet>(u"BeforeOpen", &TDataSet::BeforeOpen),
        EventProp<TDataSet>(u"AfterOpen", &TDataSet::AfterOpen),
        EventProp<TDataSet>(u"BeforeClose", &TDataSet::BeforeClose),
        EventProp<TDataSet>(u"AfterClose", &TDataSet::AfterClose),
        EventProp<TDataSet>(u"BeforeInsert", &TDataSet::BeforeInsert),
        EventProp<TDataSet>(u"AfterInsert", &TDataSet::AfterInsert),
        EventProp<TDataSet>(u"BeforeEdit", &TDataSet::BeforeEdit),
        EventProp<TDataSet>(u"AfterEdit", &TDataSet::AfterEdit),
        EventProp<TDataSet>(u"BeforePost", &TDataSet::BeforePost),
        EventProp<TDataSet>(u"AfterPost", &TDataSet::AfterPost),
        EventProp<TDataSet>(u"BeforeCancel", &TDataSet::BeforeCancel),
        EventProp<TDataSet>(u"AfterCancel", &TDataSet::AfterCancel),
        EventProp<TDataSet>(u"BeforeDelete", &TDataSet::BeforeDelete),
        EventProp<TDataSet>(u"AfterDelete", &TDataSet::AfterDelete),
        EventProp<TDataSet>(u"BeforeScroll", &TDataSet::BeforeScroll),
        EventProp<TDataSet>(u"AfterScroll", &TDataSet::AfterScroll),
        EventProp<TDataSet>(u"OnNewRecord", &TDataSet::OnNewRecord),
        EventProp<TDataSet>(u"OnCalcFields", &TDataSet::OnCalcFields),
    });
    RegisterClass<TClientDataSet, TDataSet>(R, {
        EmptyCollection<TClientDataSet>(u"Aggregates"),
        EmptyCollection<TClientDataSet>(u"Params"),
        // The stored table, one string per line of its text format.
        StringsProp<TClientDataSet>(
            u"Data",
            [](TClientDataSet& D) {
                std::vector<String> lines;
                const String text = UTF8ToString(D.DataAsText());
                std::size_t start = 0;
                // Each LF ends a line and does not start another, so "a\nb\n" gives "a" and "b"
                // with no empty string after them. Text without a final LF still yields its last
                // line.
                while (start < text.size()) {
                    auto nl = text.find(u'\n', start);
                    if (nl == String::npos)
                        nl = text.size();
                    lines.push_back(text.substr(start, nl - start));
                    start = nl + 1;
                }
                return lines;
            },
            [](TClientDataSet& D, const std::vector<String>& V) {
                // An empty list is a data set without a stored table.
                if (V.empty())
                    return;
                // Every line gets its LF back, the last one included, since the stored format
                // requires one after END. Lines taken from the getter above thus join to the same
                // text.
                String text;
                for (const String& line : V)
                    text += line + u"\n";
                D.SetData(StringToUTF8(text));
            }),
    });
}
