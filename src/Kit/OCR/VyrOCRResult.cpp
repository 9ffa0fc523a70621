/*
 * Writes the text of one page as compact JSON. toJSONData() builds the whole tree in memory, one
 * item per word in the order of `words`, and dumps it at the end, so a failure gives nothing
 * rather than half a page. Floating-point values go through putNumber(), so a reader must expect
 * keys such as "cf" or "bl" to be absent; the size is made of integers and is set directly.
 */
#include "Kit/OCR/VyrOCRResult.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace {

using nlohmann::json;

// JSON has no NaN or infinity: such a number is left out rather than written as null.
void putNumber(json& object, const char* key, double value) {
    if (std::isfinite(value)) object[key] = value;
}

json fontJSON(const VyrOCRFont& font) {
    json object = json::object();
    object["name"] = font.name.toStdString();
    putNumber(object, "size", font.size);
    object["bold"] = font.bold;
    object["caps"] = font.caps;
    object["italic"] = font.italic;
    object["mono"] = font.mono;
    object["serif"] = font.serif;
    object["underline"] = font.underline;
    return object;
}

}  // namespace

std::optional<QByteArray> VyrOCRResult::toJSONData() const {
    try {
        // nlohmann's default object sorts its keys, so the output has "dpi", "fonts", "items",
        // "size" whatever the order of the assignments below.
        json page = json::object();
        page["size"] = {{"w", size.width()}, {"h", size.height()}};
        putNumber(page, "dpi", dpi);
        json items = json::array();
        for (const VyrOCRWord& word : words) {
            json box = json::object();
            putNumber(box, "x", word.box.x());
            putNumber(box, "y", word.box.y());
            putNumber(box, "w", word.box.width());
            putNumber(box, "h", word.box.height());
            json item = json::object();
            item["box"] = std::move(box);
            item["text"] = word.text.toStdString();
            putNumber(item, "cf", word.confidence);
            putNumber(item, "bl", word.baseline);
            // The font is written out in full with each word, not as an index into "fonts", so an
            // item can be read by itself.
            if (word.font) item["font"] = fontJSON(*word.font);
            items.push_back(std::move(item));
        }
        page["items"] = std::move(items);
        if (!fonts.empty()) {
            json list = json::array();
            for (const VyrOCRFont& font : fonts) list.push_back(fontJSON(font));
            page["fonts"] = std::move(list);
        }
        // Text that is not valid UTF-8 is mended rather than failing the page.
        const std::string text = page.dump(-1, ' ', false, json::error_handler_t::replace);
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    } catch (const std::exception& e) {
        std::printf("Thrown error: %s\n", e.what());
        return std::nullopt;
    }
}
