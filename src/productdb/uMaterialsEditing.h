#pragma once
// Edits of the materials database made by the editing dialogs: new category ids, deleting and
// cloning categories with their products, and cloning a product under a free "Copy (n) of"
// name. None of these set MaterialsDatabaseChanged; the dialogs do.

#include <QString>

class TUvalueCategory;
class TUvalueProduct;

// The id of a new category. A user category gets one more than the last (highest) category
// id, but 100001 while that is below 100000; a system or maker's category one more than the
// highest id that is not the user's.
int NewCategoryID(bool UserCategory);

// Removes every product of the category from UvalueProductsList and then the category itself;
// returns the number of products removed (-1 when the category is not held).
int DeleteCategoryWithProducts(int Category_ID);

// A new category named Name (as given) in Region, with the source's user flag, notes and image,
// a new id and group 0, holding a clone of every product of the source. Returns the new
// category (owned by UvalueCategoriesList).
TUvalueCategory *CloneCategoryWithProducts(const TUvalueCategory &Source, const QString &Name,
                                           int Region);

// "Copy (%d) of %s" with the smallest number from 1 whose key is free in the source's category.
QString FreeCopyName(const TUvalueProduct &Source);

// A clone of the source under FreeCopyName, added to UvalueProductsList; returns it.
TUvalueProduct *CloneProductInList(const TUvalueProduct &Source);

// True when a product other than Self holds Key in UvalueProductsList.
bool ProductKeyHeldByOther(const QString &Key, const TUvalueProduct *Self);

// Puts a product whose name, short code, thickness or category changed back in key order.
// False (nothing moved) when another product holds its new key.
bool RekeyProduct(TUvalueProduct *Product);
