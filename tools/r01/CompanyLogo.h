#pragma once

#include <QByteArray>

namespace r01tool {

// A small company logo as Windows bitmap (BMP) bytes, the picture format the host stores in
// DUVRA_FIS.EMPRESA.LOGOTIPO. Shapes only (no text, so no font is needed); each company code
// gets its own colours and emblem.
class CompanyLogo {
public:
    static QByteArray bmp(int companyCode);
};

} // namespace r01tool
