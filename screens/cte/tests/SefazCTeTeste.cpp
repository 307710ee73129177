/*
 * Redirects a data module's CT-e services to a local server through a generated services file, and
 * switches its print preview.
 */
#include "SefazCTeTeste.h"

#include "DmCTe.h"
#include "OrtaCTe.h"
#include "OrtaCTeConfiguracoes.h"
#include "OrtaCTeDACTeRL.h"
#include "ServidorHttps.h"

#include <QFile>

namespace ortaga::test {

void apontarSefazCTe(cte_docs::TdmCTe& dm, const QString& urlRespostas,
                     const QMap<QString, QString>& respostas, const QString& pasta) {
    using namespace ortaga::fiscal;
    using namespace ortaga::fiscal::cte;
    TConfiguracoesCTe& c = dm.OrtaCTe().Configuracoes();
    c.Certificados().SetArquivoCA(pastaCertificados() + "ca.pem");
    c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    QString secao;
    for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
        secao += QStringLiteral("%1=%2\n").arg(it.key(), urlRespostas + it.value());
    const QString arquivo = pasta + QStringLiteral("/OrtaCTeServicos.ini");
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(("[CTe_SP_H]\n" + secao + "[CTeOS_SP_H]\n" + secao).toUtf8());
    // Closing flushes the text, which must be on disk before LerParamsIni reads it.
    f.close();
    c.Arquivos().SetIniServicos(arquivo);
    // Entries loaded earlier are dropped first, so none outlives the new file.
    c.WebServices().Params.clear();
    dm.OrtaCTe().LerParamsIni(false);
    // "Printing" copies the PDF into the folder.
    dm.DACTE().ComandoImpressao = QStringLiteral("true");
    // Prints go to that command, not to the preview (the preview tests switch it on).
    dm.DACTE().MostraPreview = false;
}

void mostrarPreviaCTe(cte_docs::TdmCTe& dm, bool ligada) {
    dm.DACTE().MostraPreview = ligada;
}

} // namespace ortaga::test
