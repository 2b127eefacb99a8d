/*
 * Holds the grid's records column by column: each column keeps a blank flag and either a number or
 * a start and length into its shared UTF-8 text buffer per record, and each record keeps a
 * fixed-width bookmark. Value, SetValue and Equal read and write single cells. Insert opens a
 * blank, unstored record, and stored_ is empty until the first insert, meaning every record is
 * stored. Ranks turns a text column into dense integer ranks in UTF-8 order, cached in ranks_
 * until a write or insert drops them, so that WriteSortKeys can give every column integer keys.
 */
#include "components/grid/model/RecordCache.h"

#include "components/grid/model/Utf8Order.h"
#include "platform/Utf8Text.h"

#include <algorithm>

namespace trevalo {

namespace {

/// Inserts a zero at \p record into those of a column's arrays that hold one entry per record.
template <class T> void InsertAt(std::vector<T>& values, int record, int count) {
    // Only arrays with one entry per record grow; an array of another size is left as it is. For
    // example, with count 3, an empty Numbers array of a text column stays empty.
    if (values.size() == static_cast<std::size_t>(count))
        values.insert(values.begin() + record, T{});
}

} // namespace

RecordCache::RecordCache(RecordColumns columns) {
    Take(std::move(columns));
}

// The stored flags, ranks and bookmark index describe the old records, so all three are dropped.
void RecordCache::Take(RecordColumns columns) {
    columns_ = std::move(columns);
    stored_.clear();
    ranks_.clear();
    index_.Forget();
}

// Builds typed columns with no records.
RecordCache::RecordCache(const std::vector<engine::FieldType>& types) {
    columns_.Columns.resize(types.size());
    for (std::size_t field = 0; field < types.size(); ++field)
        columns_.Columns[field].Type = types[field];
}

CacheValue RecordCache::Value(int record, int field) const {
    const ValueColumn& column = Column(field);
    const auto at = static_cast<std::size_t>(record);
    // A blank flag wins over whatever the other arrays hold and gives the null alternative.
    if (column.Blank[at])
        return {};
    switch (column.Type) {
    case engine::FieldType::Integer:
        return column.Numbers[at];
    case engine::FieldType::Boolean:
        return column.Numbers[at] != 0;
    case engine::FieldType::String: {
        const std::string_view text = column.Utf8(record);
        return TextFromUtf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    }
    case engine::FieldType::Float:
        break;
    }
    return {}; // the controller never caches a type it cannot show
}

void RecordCache::SetValue(int record, int field, const CacheValue& value) {
    ValueColumn& column = columns_.Columns[static_cast<std::size_t>(field)];
    const auto at = static_cast<std::size_t>(record);
    // A null value only sets the blank flag; the number or text slot keeps its old contents.
    column.Blank[at] = std::holds_alternative<std::monostate>(value) ? 1 : 0;
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        Q_ASSERT_X(column.Type == engine::FieldType::Integer, "RecordCache::SetValue",
                   "an integer value for a column of another type");
        column.Numbers[at] = *integer;
    } else if (const auto* boolean = std::get_if<bool>(&value)) {
        Q_ASSERT_X(column.Type == engine::FieldType::Boolean, "RecordCache::SetValue",
                   "a boolean value for a column of another type");
        column.Numbers[at] = *boolean ? 1 : 0;
    } else if (const auto* text = std::get_if<QString>(&value)) {
        Q_ASSERT_X(column.Type == engine::FieldType::String, "RecordCache::SetValue",
                   "a text value for a column of another type");
        const QByteArray utf8 = text->toUtf8();
        // Text is always appended, and earlier bytes stay in the buffer. For example, with Text at
        // 10 bytes, "abc" gets Start 10 and Length 3.
        column.Start[at] = static_cast<std::uint32_t>(column.Text.size());
        column.Length[at] = static_cast<std::uint32_t>(utf8.size());
        column.Text.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    // ranks_ can be shorter than the columns, because Ranks only grows it on demand.
    if (static_cast<std::size_t>(field) < ranks_.size())
        ranks_[static_cast<std::size_t>(field)].clear();
}

bool RecordCache::Equal(int a, int b, int field) const {
    const ValueColumn& column = Column(field);
    const auto x = static_cast<std::size_t>(a);
    const auto y = static_cast<std::size_t>(b);
    // Two blanks compare equal, and a blank never equals a value.
    if (column.Blank[x] || column.Blank[y])
        return column.Blank[x] == column.Blank[y];
    return column.Type == engine::FieldType::String ? column.Utf8(a) == column.Utf8(b)
                                                    : column.Numbers[x] == column.Numbers[y];
}

QByteArrayView RecordCache::Bookmark(int record) const {
    // An empty stored_ means every record is stored; a record not stored yet has no bookmark.
    if (!stored_.empty() && !stored_[static_cast<std::size_t>(record)])
        return {};
    const std::string_view bookmark = columns_.Bookmark(record);
    return {bookmark.data(), static_cast<qsizetype>(bookmark.size())};
}

void RecordCache::Insert(int record) {
    const int count = Count();
    for (ValueColumn& column : columns_.Columns) {
        InsertAt(column.Blank, record, count);
        // The new record starts blank in every column, whatever type the column has.
        column.Blank[static_cast<std::size_t>(record)] = 1;
        InsertAt(column.Numbers, record, count);
        InsertAt(column.Start, record, count);
        InsertAt(column.Length, record, count);
    }
    const auto size = static_cast<std::ptrdiff_t>(columns_.BookmarkSize);
    // Bookmarks are packed BookmarkSize bytes each, so the new record's zeroed slot starts at
    // record * size.
    columns_.Bookmarks.insert(columns_.Bookmarks.begin() + record * size,
                              static_cast<std::size_t>(size), 0);
    // On the first insert, every existing record is marked stored before the new, unstored one
    // goes in.
    if (stored_.empty())
        stored_.assign(static_cast<std::size_t>(count), 1);
    stored_.insert(stored_.begin() + record, 0);
    ++columns_.Count;
    // Record indices after the insertion point shift, so the cached ranks and the index are
    // dropped.
    ranks_.clear();
    index_.Forget();
}

int RecordCache::IndexOf(QByteArrayView bookmark) const {
    return index_.Find(columns_, stored_,
                       {bookmark.data(), static_cast<std::size_t>(bookmark.size())});
}

void RecordCache::WriteSortKeys(int field, bool descending, std::int64_t* keys,
                                std::size_t stride) const {
    // The sign also applies to a blank's key, so descending moves blanks to the other end from the
    // values.
    constexpr std::int64_t kNull = -kSortKeyBound;
    const ValueColumn& column = Column(field);
    const std::int32_t* numbers =
        column.Type == engine::FieldType::String ? Ranks(field).data() : column.Numbers.data();
    const std::int64_t sign = descending ? -1 : 1;
    const auto count = static_cast<std::size_t>(Count());
    for (std::size_t record = 0; record < count; ++record)
        keys[record * stride] = sign * (column.Blank[record] ? kNull : numbers[record]);
}

const std::vector<std::int32_t>& RecordCache::Ranks(int field) const {
    if (ranks_.size() < columns_.Columns.size())
        ranks_.resize(columns_.Columns.size());
    std::vector<std::int32_t>& ranks = ranks_[static_cast<std::size_t>(field)];
    const auto count = static_cast<std::size_t>(Count());
    // A rank list of the current record count is reused; SetValue clears one field's list and
    // Insert clears every field's.
    if (ranks.size() == count)
        return ranks;
    const ValueColumn& column = Column(field);
    std::vector<int> order;
    for (int record = 0; record < Count(); ++record)
        if (!column.Blank[static_cast<std::size_t>(record)])
            order.push_back(record);
    std::sort(order.begin(), order.end(),
              [&column](int a, int b) { return CompareUtf8(column.Utf8(a), column.Utf8(b)) < 0; });
    ranks.assign(count, 0);
    std::int32_t rank = 0;
    for (std::size_t place = 0; place < order.size(); ++place) {
        // Equal texts share a rank. For example, "b", "a", "b" give ranks 1, 0, 1. Blank records
        // keep 0, but WriteSortKeys masks them.
        if (place > 0 && column.Utf8(order[place]) != column.Utf8(order[place - 1]))
            ++rank;
        ranks[static_cast<std::size_t>(order[place])] = rank;
    }
    return ranks;
}

} // namespace trevalo
