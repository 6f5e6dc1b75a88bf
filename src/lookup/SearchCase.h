#pragma once

namespace lookup {

// How letter case is compared in a search: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class SearchCase { Maiusculas, Minusculas, Identico };

} // namespace lookup
