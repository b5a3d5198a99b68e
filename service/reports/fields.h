#pragma once

#include "service/reports/rules.h"

#include <string_view>
#include <vector>

// The figures a report can carry: their wire keys, their Indonesian labels,
// whether they are money, and which of them each kind leads with, lists and
// shows per employee. The exported PDF is laid out from this table.
namespace lumora::service::reports {

struct Field
{
    std::string_view key;
    std::string_view label;
    bool money = false;
};

// The field of a key, or nothing for a key outside the table.
const Field* fieldOf(std::string_view key);

struct KindLayout
{
    std::string_view headline;                 // the leading total
    std::vector<std::string_view> rows;        // further totals, in order
    std::vector<std::string_view> perEmployee; // the table's columns; empty: no table
};

const KindLayout& layoutOf(Kind kind);

} // namespace lumora::service::reports
