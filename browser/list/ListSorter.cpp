#include "browser/list/ListSorter.h"

#include "browser/list/SortKeys.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

template <typename Key, typename Less>
void OrderByKeys(std::vector<int>& order, const std::vector<Key>& keys, std::size_t first, Less less)
{
    std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.end(), [&](int a, int b) {
        return less(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
    });
}

}  // namespace

std::vector<int> SortedRowOrder(const RowStore& rows, const SortRequest& request)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (rows.empty())
        return order;
    const std::size_t first = rows[0].name == Text("..") ? 1 : 0;
    const int kind = static_cast<int>(request.kind);
    if (kind < 0 || kind >= kSortKindCount)
        return order;
    switch (KeyTypeOf(request.kind)) {
        case SortKeyType::Bytes: {
            // Names and folders are compared where they are; other columns' texts are made once.
            if (request.kind == SortKind::Text &&
                (request.column == kColumnName || request.column == kColumnFolder)) {
                std::vector<std::string_view> keys(rows.size());
                for (std::size_t i = first; i < rows.size(); ++i) {
                    const FileRow& row = rows[i];
                    if (request.column == kColumnName)
                        keys[i] = row.name.view();
                    else if (row.folder)
                        keys[i] = row.folder->text.view();
                }
                OrderByKeys(order, keys, first, std::less<std::string_view>());
                break;
            }
            std::vector<Text> keys(rows.size());
            for (std::size_t i = first; i < rows.size(); ++i)
                keys[i] = TextKey(rows[i], request.kind, request.column);
            OrderByKeys(order, keys, first, std::less<Text>());
            break;
        }
        case SortKeyType::Whole: {
            std::vector<std::int64_t> keys(rows.size());
            for (std::size_t i = first; i < rows.size(); ++i)
                keys[i] = WholeKey(rows[i], request.kind, request.column);
            OrderByKeys(order, keys, first, std::less<std::int64_t>());
            break;
        }
        case SortKeyType::Real: {
            std::vector<double> keys(rows.size());
            for (std::size_t i = first; i < rows.size(); ++i)
                keys[i] = RealKey(rows[i], request.kind, request.column, request.numberIndex);
            OrderByKeys(order, keys, first, [](double a, double b) { return a - b < -0.0000001; });
            break;
        }
    }
    if (!request.ascending)
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
    return order;
}
