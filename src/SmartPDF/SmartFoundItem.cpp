/*
 * Builds an item from its text and place.
 */
#include "SmartPDF/SmartFoundItem.h"

#include <utility>

SmartFoundItem::SmartFoundItem(QString text, SmartFoundBox box)
    : box(std::move(box)), text(std::move(text)) {}
