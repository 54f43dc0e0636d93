#pragma once

#include <QByteArrayView>

namespace sorvella {

// Checks made before a property list is handed to libplist, whose readers and
// whose freeing of a tree recurse once per level with no limit of their own.
// Both walk without recursion.

// A binary list whose objects nest at most `maximumDepth` levels below the top
// one, refer to none of their own containers, and unfold into at most
// `maximumNodes` nodes (shared objects count once per reference, as libplist
// copies them). False for a list whose tables cannot be read.
bool isBoundedBinaryPropertyList(QByteArrayView data, int maximumDepth, qint64 maximumNodes);

// UTF-8 XML whose objects nest at most `maximumDepth` levels below the top
// one, counted by elements. False when a comment, declaration or tag is not closed.
bool isBoundedXmlPropertyList(QByteArrayView xml, int maximumDepth);

} // namespace sorvella
