/*
 * Presets the protocol record of a new MDF-e.
 */
#include "OrtaMDFeClasses.h"

namespace ortaga::fiscal::mdfe {

// The namespace is passed as a whole xmlns attribute, not a bare URI.
TMDFe::TMDFe()
    : procMDFe(QStringLiteral("3.00"), QStringLiteral("xmlns=\"%1\"").arg(QLatin1String(kNamespaceMDFe)),
               QStringLiteral("mdfeProc"), QStringLiteral("MDFe")) {}

} // namespace ortaga::fiscal::mdfe
