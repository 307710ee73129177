// ortaga-cte-ler: prints a CT-e (any model, bare or processed) read from an XML file.

#include "DFeDataHora.h"
#include "OrtaCTeXmlReader.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using ortaga::Currency;

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::cte;
using namespace ortaga::fiscal::cte::dfeConversaoCTe;

namespace {

const char kAjuda[] =
    "Uso: ortaga-cte-ler <arquivo.xml>\n"
    "\n"
    "Lê um CT-e (modelo 57, CT-e OS, GTV-e ou CT-e simplificado), com ou sem o protocolo de\n"
    "autorização, e mostra seus dados principais.\n"
    "\n"
    "Um CT-e só é mostrado como autorizado quando a assinatura confere e o protocolo\n"
    "corresponde ao documento assinado.\n"
    "\n"
    "  -h, --ajuda   mostra esta ajuda\n"
    "\n"
    "Saída: 0 quando o arquivo foi lido; 2 quando o uso está errado ou o arquivo não é um CT-e legível.\n";

// Two decimals with Brazilian separators, so 1250 is shown as R$ 1.250,00.
QString valor(const Currency& v) {
    return QStringLiteral("R$ ") + v.toBrazilian(2);
}

// The dash stands for a date that was absent from the file or could not be read.
QString dataHora(const QDateTime& d) {
    return d.isValid() ? DataHoraDFe::Formatar(d) : QStringLiteral("-");
}

// A dash appears only when both parts are empty. With just one missing the separator stays, so a
// party without a document number begins with " - ".
QString parte(const QString& doc, const QString& nome) {
    return doc.isEmpty() && nome.isEmpty() ? QStringLiteral("-") : doc + QStringLiteral(" - ") + nome;
}

// Prints what the model holds without changing it. The heading and the parties are common to all
// models; the block of amounts depends on tpCTe, because each kind keeps its totals in a different
// group. The protocol comes next, and the verdict on the authorisation is last.
void imprimir(const TCTe& c, QTextStream& out) {
    const TIde& ide = c.ide;
    // Id is the key preceded by the three letters "CTe"; dropping them leaves the 44 digits.
    out << "Chave:            " << c.infCTe.Id.mid(3) << '\n';
    out << "Versão:           " << QString::number(c.infCTe.versao, 'f', 2) << '\n';
    out << "Modelo:           " << ide.modelo << "  Série: " << ide.serie << "  Número: " << ide.nCT << '\n';
    out << "Emissão:          " << dataHora(ide.dhEmi) << '\n';
    out << "Tipo:             " << tpCTToStrText(ide.tpCTe) << '\n';
    out << "Serviço:          " << TpServToStrText(ide.tpServ) << '\n';
    out << "Modal:            " << dfeConversao::TpModalToStrText(ide.modal) << '\n';
    out << "CFOP:             " << ide.CFOP << " - " << ide.natOp << '\n';
    out << "Prestação:        " << ide.xMunIni << '/' << ide.UFIni << " -> " << ide.xMunFim << '/'
        << ide.UFFim << '\n';
    out << "Emitente:         " << parte(c.emit_.CNPJ, c.emit_.xNome) << '\n';
    // The taker can be in three places, tried in this order: the toma group, toma4 in the
    // identification, and last the role code in toma03. Presence is judged by the name, so the
    // fallback prints a role such as the sender.
    if (!c.toma.xNome.isEmpty())
        out << "Tomador:          " << parte(c.toma.CNPJCPF, c.toma.xNome) << '\n';
    else if (!c.ide.toma4.xNome.isEmpty())
        out << "Tomador:          " << parte(c.ide.toma4.CNPJCPF, c.ide.toma4.xNome) << '\n';
    else
        out << "Tomador:          " << TpTomadorToStrText(ide.toma03.Toma) << '\n';
    // Parties without a name are left out altogether, not shown as a dash.
    if (!c.rem.xNome.isEmpty())
        out << "Remetente:        " << parte(c.rem.CNPJCPF, c.rem.xNome) << '\n';
    if (!c.dest.xNome.isEmpty())
        out << "Destinatário:     " << parte(c.dest.CNPJCPF, c.dest.xNome) << '\n';

    // Simplified documents, original or substitute, keep the totals in total and one entry per
    // delivery in det; the vPrest group of the last branch is not used for them.
    if (ide.tpCTe == TpcteTipoCTe::tcCTeSimp || ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl) {
        out << "Valor total:      " << valor(c.total.vTPrest) << "  A receber: " << valor(c.total.vTRec)
            << '\n';
        for (const TdetCollectionItem& d : c.det)
            out << "  Entrega:        " << d.xMunIni << " -> " << d.xMunFim << "  " << valor(d.vPrest)
                << "  (" << d.infNFe.Count() << " NF-e)\n";
    } else if (ide.tpCTe == TpcteTipoCTe::tcGTVe) {
        // A GTV-e is shown by quantity carried and by the value of each kind of goods, with no
        // service total.
        out << "Carga (GTV-e):    " << c.detGTV.qCarga.toBrazilian(4) << '\n';
        for (const TinfEspecieCollectionItem& e : c.detGTV.infEspecie)
            out << "  Espécie " << TEspecieToStr(e.tpEspecie) << ":      " << valor(e.vEspecie) << '\n';
    } else {
        // All the other types, including the CT-e OS, end here. Empty lists simply print no lines.
        out << "Valor total:      " << valor(c.vPrest.vTPrest) << "  A receber: " << valor(c.vPrest.vRec)
            << '\n';
        for (const TCompCollectionItem& comp : c.vPrest.Comp)
            out << "  " << comp.xNome << ": " << valor(comp.vComp) << '\n';
        out << "Carga:            " << valor(c.infCTeNorm.infCarga.vCarga) << "  "
            << c.infCTeNorm.infCarga.proPred << '\n';
        for (const TInfNFeCollectionItem& nfe : c.infCTeNorm.infDoc.infNFe)
            out << "  NF-e:           " << nfe.chave << '\n';
    }
    if (c.imp.ICMS.SituTrib != TCSTIcms::cstVazio)
        out << "ICMS (CST):       " << OrtaDFe::Conversao::CSTICMSToStr(c.imp.ICMS.SituTrib) << '\n';

    const TProcCTe& p = c.procCTe;
    // Both conditions are needed: an answer may have a status and a reason but no protocol number,
    // and it should still be shown.
    if (p.nProt.isEmpty() && p.cStat == 0) {
        out << "Protocolo:        -\n";
    } else {
        out << "Protocolo:        " << p.nProt << "  Recebido: " << dataHora(p.dhRecbto) << '\n';
        out << "Situação SEFAZ:   " << p.cStat << " - " << p.xMotivo << '\n';
    }
    // The protocol lines above repeat what the file claims. Only CTeAutorizado decides whether the
    // document is reported as authorised, so the status code must not be used for that; otherwise
    // the recorded reason is printed.
    if (CTeAutorizado(c))
        out << "Autorização:      conferida (assinatura e protocolo correspondem ao documento)\n";
    else
        out << "Autorização:      não verificada - " << c.MotivoVerificacao << '\n';
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Help that was asked for goes to the standard output with code 0; the same text after wrong
    // usage goes to the error output with code 2.
    if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--ajuda"))) {
        out << kAjuda;
        return 0;
    }
    if (args.size() != 1) {
        err << kAjuda;
        return 2;
    }
    QFile f(args[0]);
    // The size is tested before readAll, so an oversized file is not brought into memory. A file
    // that does not exist has size 0, passes this test and is reported by the open below.
    if (QFileInfo(f).size() > TCTeXmlReader::TamanhoMaximo) {
        err << "Arquivo grande demais para um CT-e: " << args[0] << '\n';
        return 2;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        err << "Não foi possível abrir " << args[0] << '\n';
        return 2;
    }
    TCTe cte;
    // The reader works on the address of cte, which is declared first and so outlives it.
    TCTeXmlReader leitor(&cte);
    leitor.Arquivo = QString::fromUtf8(f.readAll());
    // Catching std::exception covers the library's errors and the standard ones, all reported as
    // an unreadable document.
    try {
        leitor.LerXml();
    } catch (const std::exception& e) {
        err << "Erro ao ler o CT-e: " << QString::fromUtf8(e.what()) << '\n';
        return 2;
    }
    imprimir(cte, out);
    return 0;
}
