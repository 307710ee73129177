// Writes an EFD ICMS/IPI file (block 0 and the frame of the other blocks) from a JSON description or from a
// built-in sample. For support staff and tests:
//   ortaga_efd --amostra SAIDA.txt
//   ortaga_efd ENTRADA.json SAIDA.txt
#include "OrtaSPEDFiscal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

#include <cstdio>

using namespace ortaga::efd;

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

class ErroEntrada : public std::runtime_error {
public:
    explicit ErroEntrada(const QString& m) : std::runtime_error(m.toStdString()), msg(m) {}
    QString msg;
};

QString texto(const QJsonObject& o, const char* campo) {
    const QJsonValue v = o.value(QLatin1String(campo));
    if (v.isDouble())
        return QString::number(v.toInteger());
    return v.toString();
}

int inteiro(const QJsonObject& o, const char* campo) {
    const QJsonValue v = o.value(QLatin1String(campo));
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().toInt(&ok);
        if (!ok)
            throw ErroEntrada(
                QStringLiteral("Campo %1 deve ser um número inteiro.").arg(QLatin1String(campo)));
        return n;
    }
    return v.toInt();
}

QDate data(const QJsonObject& o, const char* campo) {
    const QString t = o.value(QLatin1String(campo)).toString();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ErroEntrada(QStringLiteral("Campo %1: data \"%2\" inválida (use AAAA-MM-DD ou DD/MM/AAAA).")
                              .arg(QLatin1String(campo), t));
    return d;
}

// "001" to "020" as in CodVerToStr.
std::optional<TOrtaVersaoLeiauteSPEDFiscal> versao(const QString& codigo) {
    for (int i = vlVersao100; i <= vlVersao119; ++i)
        if (CodVerToStr(static_cast<TOrtaVersaoLeiauteSPEDFiscal>(i)) == codigo)
            return static_cast<TOrtaVersaoLeiauteSPEDFiscal>(i);
    return std::nullopt;
}

TOrtaTipoItem tipoItem(const QString& codigo) {
    if (codigo.isEmpty())
        return tiMercadoriaRevenda;
    if (codigo == QLatin1String("99"))
        return tiOutras;
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok || n < 0 || n > 10)
        throw ErroEntrada(QStringLiteral("TIPO_ITEM \"%1\" inválido (00 a 10 ou 99).").arg(codigo));
    return static_cast<TOrtaTipoItem>(n);
}

void preenche(TOrtaSPEDFiscal& efd, const QJsonObject& e) {
    efd.SetDT_INI(data(e, "DT_INI"));
    efd.SetDT_FIN(data(e, "DT_FIN"));
    TBloco_0* b = efd.Bloco_0();
    TRegistro0000* r = b->Registro0000New();
    const QString ver = texto(e, "COD_VER");
    const auto v = versao(ver);
    if (!v)
        throw ErroEntrada(
            QStringLiteral("COD_VER \"%1\" inválido: informe a versão do leiaute, de 001 a 020.").arg(ver));
    r->COD_VER = *v;
    r->COD_FIN = inteiro(e, "COD_FIN") == 1 ? raSubstituto : raOriginal;
    r->NOME = texto(e, "NOME");
    r->CNPJ = texto(e, "CNPJ");
    r->CPF = texto(e, "CPF");
    r->UF = texto(e, "UF");
    r->IE = texto(e, "IE");
    r->COD_MUN = inteiro(e, "COD_MUN");
    r->IM = texto(e, "IM");
    r->SUFRAMA = texto(e, "SUFRAMA");
    const QString perfil = texto(e, "IND_PERFIL");
    r->IND_PERFIL = perfil == QLatin1String("B")   ? pfPerfilB
                    : perfil == QLatin1String("C") ? pfPerfilC
                                                   : pfPerfilA;
    r->IND_ATIV =
        inteiro(e, "IND_ATIV") == 0 && e.contains(QLatin1String("IND_ATIV")) ? atIndustrial : atOutros;
    b->Registro0002New()->CLAS_ESTAB_IND = texto(e, "CLAS_ESTAB_IND");

    if (e.value(QLatin1String("sem_movimento")).toBool())
        return;
    b->Registro0001New()->SetIND_MOV(imComDados);

    const QJsonObject c = e.value(QLatin1String("complemento")).toObject();
    TRegistro0005* r5 = b->Registro0005New();
    r5->FANTASIA = texto(c, "FANTASIA");
    r5->CEP = texto(c, "CEP");
    r5->ENDERECO = texto(c, "ENDERECO");
    r5->NUM = texto(c, "NUM");
    r5->COMPL = texto(c, "COMPL");
    r5->BAIRRO = texto(c, "BAIRRO");
    r5->FONE = texto(c, "FONE");
    r5->FAX = texto(c, "FAX");
    r5->EMAIL = texto(c, "EMAIL");

    const QJsonObject ct = e.value(QLatin1String("contador")).toObject();
    TRegistro0100* r100 = b->Registro0100New();
    r100->NOME = texto(ct, "NOME");
    r100->CPF = texto(ct, "CPF");
    r100->CRC = texto(ct, "CRC");
    r100->CNPJ = texto(ct, "CNPJ");
    r100->CEP = texto(ct, "CEP");
    r100->ENDERECO = texto(ct, "ENDERECO");
    r100->NUM = texto(ct, "NUM");
    r100->COMPL = texto(ct, "COMPL");
    r100->BAIRRO = texto(ct, "BAIRRO");
    r100->FONE = texto(ct, "FONE");
    r100->FAX = texto(ct, "FAX");
    r100->EMAIL = texto(ct, "EMAIL");
    r100->COD_MUN = inteiro(ct, "COD_MUN");

    for (const QJsonValue& v : e.value(QLatin1String("participantes")).toArray()) {
        const QJsonObject p = v.toObject();
        TRegistro0150* r150 = b->Registro0150New();
        r150->COD_PART = texto(p, "COD_PART");
        r150->NOME = texto(p, "NOME");
        r150->COD_PAIS =
            p.contains(QLatin1String("COD_PAIS")) ? texto(p, "COD_PAIS") : QStringLiteral("1058");
        r150->CNPJ = texto(p, "CNPJ");
        r150->CPF = texto(p, "CPF");
        r150->IE = texto(p, "IE");
        r150->COD_MUN = inteiro(p, "COD_MUN");
        r150->SUFRAMA = texto(p, "SUFRAMA");
        r150->ENDERECO = texto(p, "ENDERECO");
        r150->NUM = texto(p, "NUM");
        r150->COMPL = texto(p, "COMPL");
        r150->BAIRRO = texto(p, "BAIRRO");
    }
    for (const QJsonValue& v : e.value(QLatin1String("unidades")).toArray()) {
        TRegistro0190* r190 = b->Registro0190New();
        r190->UNID = texto(v.toObject(), "UNID");
        r190->DESCR = texto(v.toObject(), "DESCR");
    }
    for (const QJsonValue& v : e.value(QLatin1String("itens")).toArray()) {
        const QJsonObject i = v.toObject();
        TRegistro0200* r200 = b->Registro0200New();
        r200->COD_ITEM = texto(i, "COD_ITEM");
        r200->DESCR_ITEM = texto(i, "DESCR_ITEM");
        r200->COD_BARRA = texto(i, "COD_BARRA");
        r200->COD_ANT_ITEM = texto(i, "COD_ANT_ITEM");
        r200->UNID_INV = texto(i, "UNID_INV");
        r200->TIPO_ITEM = tipoItem(texto(i, "TIPO_ITEM"));
        r200->COD_NCM = texto(i, "COD_NCM");
        r200->EX_IPI = texto(i, "EX_IPI");
        r200->COD_GEN = texto(i, "COD_GEN");
        r200->COD_LST = texto(i, "COD_LST");
        const QJsonValue aliq = i.value(QLatin1String("ALIQ_ICMS"));
        if (aliq.isDouble()) {
            r200->ALIQ_ICMS = QVariant::fromValue(Currency::fromDouble(aliq.toDouble()));
        } else if (aliq.isString()) {
            const auto valor = Currency::parse(aliq.toString());
            if (!valor)
                throw ErroEntrada(QStringLiteral("ALIQ_ICMS \"%1\" não é um número.").arg(aliq.toString()));
            r200->ALIQ_ICMS = QVariant::fromValue(*valor);
        }
        r200->CEST = texto(i, "CEST");
    }
    for (const QJsonValue& v : e.value(QLatin1String("naturezas")).toArray()) {
        TRegistro0400* r400 = b->Registro0400New();
        r400->COD_NAT = texto(v.toObject(), "COD_NAT");
        r400->DESCR_NAT = texto(v.toObject(), "DESCR_NAT");
    }
}

const char* kAmostra = R"({
  "DT_INI": "2024-01-01", "DT_FIN": "2024-01-31", "COD_VER": "018",
  "NOME": "Mercadinho São Jorge Ltda", "CNPJ": "11222333000181", "UF": "SP", "IE": "110042490114",
  "COD_MUN": 3550308, "IND_PERFIL": "A", "IND_ATIV": 1,
  "complemento": {"FANTASIA": "Mercadinho São Jorge", "CEP": "01001000", "ENDERECO": "Praça da Sé",
                  "NUM": "100", "BAIRRO": "Sé", "FONE": "1133334444", "EMAIL": "contato@saojorge.com.br"},
  "contador": {"NOME": "Contabilidade Exata", "CPF": "52998224725", "CRC": "1SP123456", "CEP": "01001000",
               "ENDERECO": "Rua Direita", "NUM": "10", "BAIRRO": "Sé", "COD_MUN": 3550308},
  "participantes": [
    {"COD_PART": "1", "NOME": "Distribuidora Paulista", "CNPJ": "11444777000161", "IE": "110042490114",
     "COD_MUN": 3550308, "ENDERECO": "Av. do Estado", "NUM": "500", "BAIRRO": "Cambuci"}
  ],
  "unidades": [{"UNID": "UN", "DESCR": "Unidade"}, {"UNID": "KG", "DESCR": "Quilograma"}],
  "itens": [
    {"COD_ITEM": "1", "DESCR_ITEM": "Arroz tipo 1 5kg", "COD_BARRA": "7896006711117", "UNID_INV": "UN",
     "TIPO_ITEM": "00", "COD_NCM": "10063021", "ALIQ_ICMS": 7, "CEST": ""},
    {"COD_ITEM": "2", "DESCR_ITEM": "Feijão carioca a granel", "UNID_INV": "KG", "TIPO_ITEM": "00",
     "COD_NCM": "07133399", "ALIQ_ICMS": 7}
  ],
  "naturezas": [{"COD_NAT": "5102", "DESCR_NAT": "Venda de mercadoria"}]
})";

int uso() {
    err() << "Uso: ortaga_efd --amostra SAIDA.txt\n"
             "     ortaga_efd ENTRADA.json SAIDA.txt\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2)
        return uso();

    QByteArray json;
    if (args[0] == QLatin1String("--amostra")) {
        json = kAmostra;
    } else {
        QFile f(args[0]);
        if (!f.open(QIODevice::ReadOnly)) {
            err() << "Erro: não foi possível ler \"" << args[0] << "\": " << f.errorString() << "\n";
            return 2;
        }
        json = f.readAll();
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        err() << "Erro: JSON inválido (" << pe.errorString() << " na posição " << pe.offset << ").\n";
        return 2;
    }

    TOrtaSPEDFiscal efd;
    efd.SetArquivo(args[1]);
    if (!args[1].contains(u'/'))
        efd.SetPath(QDir::currentPath());
    int avisos = 0;
    efd.SetOnError([&](const QString& m) {
        err() << "Aviso: " << m << "\n";
        ++avisos;
    });
    try {
        preenche(efd, doc.object());
        efd.SaveFileTXT();
    } catch (const ErroEntrada& e) {
        err() << "Erro: " << e.msg << "\n";
        return 2;
    } catch (const EOrtaException& e) {
        err() << "Erro: " << e.Message() << "\n";
        return 3;
    }
    QFile gerado(efd.NomeArquivo());
    int linhas = 0;
    if (gerado.open(QIODevice::ReadOnly))
        linhas = static_cast<int>(gerado.readAll().count("\r\n"));
    QTextStream(stdout) << "Arquivo gerado: " << efd.NomeArquivo() << " (" << linhas << " linhas, " << avisos
                        << " avisos)\n";
    return 0;
}
