#pragma once
// What a sorted list does with an entry whose key it holds already.

enum class TDuplicates { dupIgnore, dupAccept, dupError };
