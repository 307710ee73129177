// Writes an EFD ICMS/IPI file (block 0, documents of goods, the ICMS assessment, the inventory and the
// obligation indicators) from a JSON description or from a built-in sample of a month. For support staff and
// tests:
//   ortaga_efd --amostra SAIDA.txt
//   ortaga_efd ENTRADA.json SAIDA.txt
#include "GeracaoEmLotes.h"
#include "OrtaSPEDFiscal.h"
#include "OrtaSPEDJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;

namespace json = ortaga::fiscal::sped::json;
using json::Valor;

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

using json::ErroEntrada;

using json::data;
using json::inteiro;
using json::texto;

// Exact decimal of an amount or quantity: text ("12.50") or a JSON number (read as its shortest text).
[[gnu::always_inline]] inline NumeroExato numero(const Valor& o, const char* campo) {
    const Valor v = o.value(QLatin1String(campo));
    if (v.isUndefined() || v.isNull())
        return NumeroExato();
    if (const auto d = json::numeroAscii(v))
        return *d;
    const QString t = v.isDouble() ? v.numero().toVariant().toString() : v.toString();
    const auto d = NumeroExato::parse(t.trimmed());
    if (!d)
        throw ErroEntrada(QStringLiteral("Campo %1: \"%2\" não é um número.").arg(QLatin1String(campo), t));
    return *d;
}

[[gnu::always_inline]] inline Currency valor(const Valor& o, const char* campo) {
    const NumeroExato d = numero(o, campo);
    // Places Currency holds: the value is exact, no text in between.
    if (d.casas <= Currency::Places) {
        std::int64_t raw = 0;
        if (!__builtin_mul_overflow(d.raw, ortaga::internal::potencia10(Currency::Places - d.casas), &raw))
            return Currency::fromRaw(raw);
    }
    const auto c = Currency::parse(d.toString());
    if (!c)
        throw ErroEntrada(QStringLiteral("Campo %1: valor fora do limite.").arg(QLatin1String(campo)));
    return *c;
}

[[gnu::always_inline]] inline QDate dataOpcional(const Valor& o, const char* campo) {
    return o.contains(QLatin1String(campo)) ? data(o, campo) : QDate();
}

// Position of a code in a table of codes; ErroEntrada when it is not there.
template <class E, size_t N>
E porCodigo(const Valor& o, const char* campo, const char* const (&codigos)[N], E padrao) {
    const QString t = texto(o, campo);
    if (t.isEmpty())
        return padrao;
    for (size_t i = 0; i < N; ++i)
        if (t == QLatin1String(codigos[i]))
            return static_cast<E>(i);
    throw ErroEntrada(QStringLiteral("Campo %1: código \"%2\" inválido.").arg(QLatin1String(campo), t));
}

// One document (C100) with its items and totals; anything but an object reads as an empty one.
void preencheC100(TRegistroC100* r, const Valor& d) {
    static const char* const kSit[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
    static const char* const kPgto[] = {"0", "1", "2", "9"};
    static const char* const kFrt[] = {"0", "1", "2", "3", "4", "9"};
    static const char* const kOper[] = {"0", "1"};
    {
        r->IND_OPER = porCodigo(d, "IND_OPER", kOper, tpSaidaPrestacao);
        r->IND_EMIT = porCodigo(d, "IND_EMIT", kOper, edEmissaoPropria);
        r->COD_PART = texto(d, "COD_PART");
        r->COD_MOD = texto(d, "COD_MOD");
        r->COD_SIT = porCodigo(d, "COD_SIT", kSit, sdRegular);
        r->SER = texto(d, "SER");
        r->NUM_DOC = texto(d, "NUM_DOC");
        r->CHV_NFE = texto(d, "CHV_NFE");
        r->DT_DOC = dataOpcional(d, "DT_DOC");
        r->DT_E_S = dataOpcional(d, "DT_E_S");
        r->VL_DOC = valor(d, "VL_DOC");
        const TOrtaIndPgto pgto[] = {tpVista, tpPrazo, tpOutros, tpSemPagamento};
        r->IND_PGTO = pgto[porCodigo(d, "IND_PGTO", kPgto, 0)];
        r->VL_DESC = valor(d, "VL_DESC");
        r->VL_MERC = valor(d, "VL_MERC");
        const TOrtaIndFrt frt[] = {
            tfPorContaEmitente,         tfPorContaDestinatario,        tfPorContaTerceiros,
            tfProprioPorContaRemetente, tfProprioPorContaDestinatario, tfSemCobrancaFrete};
        r->IND_FRT = frt[porCodigo(d, "IND_FRT", kFrt, 5)];
        r->VL_FRT = valor(d, "VL_FRT");
        r->VL_BC_ICMS = valor(d, "VL_BC_ICMS");
        r->VL_ICMS = valor(d, "VL_ICMS");
        r->VL_IPI = valor(d, "VL_IPI");
        for (const Valor i : d.value(QLatin1String("itens"))) {
            TRegistroC170* it = r->RegistroC170.New();
            it->NUM_ITEM = texto(i, "NUM_ITEM");
            it->COD_ITEM = texto(i, "COD_ITEM");
            it->QTD = numero(i, "QTD");
            it->UNID = texto(i, "UNID");
            it->VL_ITEM = valor(i, "VL_ITEM");
            it->VL_DESC = valor(i, "VL_DESC");
            it->CST_ICMS = texto(i, "CST_ICMS");
            it->CFOP = texto(i, "CFOP");
            it->VL_BC_ICMS = valor(i, "VL_BC_ICMS");
            it->ALIQ_ICMS = valor(i, "ALIQ_ICMS");
            it->VL_ICMS = valor(i, "VL_ICMS");
            // Last, where it usually stands among the item's fields (a text never refuses a value).
            it->DESCR_COMPL = texto(i, "DESCR_COMPL");
        }
        for (const Valor t : d.value(QLatin1String("totais"))) {
            TRegistroC190* tot = r->RegistroC190.New();
            tot->CST_ICMS = texto(t, "CST_ICMS");
            tot->CFOP = texto(t, "CFOP");
            tot->ALIQ_ICMS = valor(t, "ALIQ_ICMS");
            tot->VL_OPR = valor(t, "VL_OPR");
            tot->VL_BC_ICMS = valor(t, "VL_BC_ICMS");
            tot->VL_ICMS = valor(t, "VL_ICMS");
        }
    }
}

void preencheDocumento(TBloco_C* c, const Valor& d) {
    preencheC100(c->RegistroC100New(), d);
}

void preencheDocumentos(TOrtaSPEDFiscal& efd, const Valor& documentos) {
    TBloco_C* c = efd.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    for (const Valor d : documentos)
        preencheDocumento(c, d);
}

void preencheApuracao(TOrtaSPEDFiscal& efd, const Valor& a) {
    TBloco_E* e = efd.Bloco_E();
    e->RegistroE001New()->SetIND_MOV(imComDados);
    TRegistroE100* p = e->RegistroE100New();
    p->DT_INI = efd.DT_INI();
    p->DT_FIN = efd.DT_FIN();
    TRegistroE110* r = e->RegistroE110New();
    r->VL_TOT_DEBITOS = valor(a, "VL_TOT_DEBITOS");
    r->VL_TOT_CREDITOS = valor(a, "VL_TOT_CREDITOS");
    r->VL_SLD_CREDOR_ANT = valor(a, "VL_SLD_CREDOR_ANT");
    r->VL_SLD_APURADO = valor(a, "VL_SLD_APURADO");
    r->VL_ICMS_RECOLHER = valor(a, "VL_ICMS_RECOLHER");
    r->VL_SLD_CREDOR_TRANSPORTAR = valor(a, "VL_SLD_CREDOR_TRANSPORTAR");
}

void preencheInventario(TOrtaSPEDFiscal& efd, const Valor& inv) {
    static const char* const kMot[] = {"01", "02", "03", "04", "05", "06"};
    TBloco_H* h = efd.Bloco_H();
    h->RegistroH001New()->SetIND_MOV(imComDados);
    TRegistroH005* r = h->RegistroH005New();
    r->DT_INV = data(inv, "DT_INV");
    r->VL_INV = valor(inv, "VL_INV");
    r->MOT_INV = porCodigo(inv, "MOT_INV", kMot, miFinalPeriodo);
    for (const Valor i : inv.value(QLatin1String("itens"))) {
        TRegistroH010* it = h->RegistroH010New();
        it->COD_ITEM = texto(i, "COD_ITEM");
        it->UNID = texto(i, "UNID");
        it->QTD = numero(i, "QTD");
        it->VL_UNIT = numero(i, "VL_UNIT");
        it->VL_ITEM = valor(i, "VL_ITEM");
        it->COD_CTA = texto(i, "COD_CTA");
    }
}

void preencheIndicadores(TOrtaSPEDFiscal& efd, const Valor& ind) {
    TBloco_1* b = efd.Bloco_1();
    b->Registro1001New()->SetIND_MOV(imComDados);
    TRegistro1010* r = b->Registro1010New();
    // Every indicator is "S" or "N"; a missing one is "N".
    auto sn = [&](const char* campo) {
        const QString t = texto(ind, campo);
        if (!t.isEmpty() && t != QLatin1String("S") && t != QLatin1String("N"))
            throw ErroEntrada(QStringLiteral("Campo %1: informe S ou N.").arg(QLatin1String(campo)));
        return t.isEmpty() ? QStringLiteral("N") : t;
    };
    r->IND_EXP = sn("IND_EXP");
    r->IND_CCRF = sn("IND_CCRF");
    r->IND_COMB = sn("IND_COMB");
    r->IND_USINA = sn("IND_USINA");
    r->IND_VA = sn("IND_VA");
    r->IND_EE = sn("IND_EE");
    r->IND_CART = sn("IND_CART");
    r->IND_FORM = sn("IND_FORM");
    r->IND_AER = sn("IND_AER");
    r->IND_GIAF1 = sn("IND_GIAF1");
    r->IND_GIAF3 = sn("IND_GIAF3");
    r->IND_GIAF4 = sn("IND_GIAF4");
    r->IND_REST_RESSARC_COMPL_ICMS = sn("IND_REST_RESSARC_COMPL_ICMS");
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

void preenche(TOrtaSPEDFiscal& efd, const Valor& e) {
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

    const Valor c = e.value(QLatin1String("complemento"));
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

    const Valor ct = e.value(QLatin1String("contador"));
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

    preencheParticipantesEUnidades(b, e);
    for (const Valor i : e.value(QLatin1String("itens"))) {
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
        if (i.contains(QLatin1String("ALIQ_ICMS")))
            r200->ALIQ_ICMS = QVariant::fromValue(numero(i, "ALIQ_ICMS"));
        r200->CEST = texto(i, "CEST");
    }
    for (const Valor nat : e.value(QLatin1String("naturezas"))) {
        TRegistro0400* r400 = b->Registro0400New();
        r400->COD_NAT = texto(nat, "COD_NAT");
        r400->DESCR_NAT = texto(nat, "DESCR_NAT");
    }
    if (e.contains(QLatin1String("documentos")))
        preencheDocumentos(efd, e.value(QLatin1String("documentos")));
    if (e.contains(QLatin1String("apuracao")))
        preencheApuracao(efd, e.value(QLatin1String("apuracao")));
    if (e.contains(QLatin1String("inventario")))
        preencheInventario(efd, e.value(QLatin1String("inventario")));
    if (e.contains(QLatin1String("indicadores")))
        preencheIndicadores(efd, e.value(QLatin1String("indicadores")));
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
  "naturezas": [{"COD_NAT": "5102", "DESCR_NAT": "Venda de mercadoria"}],
  "documentos": [
    {"IND_OPER": "1", "COD_PART": "1", "COD_MOD": "55", "COD_SIT": "00", "SER": "1", "NUM_DOC": "1001",
     "CHV_NFE": "35240111222333000181550010000010011000010010", "DT_DOC": "2024-01-05", "DT_E_S": "2024-01-05",
     "VL_DOC": "254.50", "IND_PGTO": "0", "VL_MERC": "254.50", "IND_FRT": "9", "VL_BC_ICMS": "254.50",
     "VL_ICMS": "17.82",
     "itens": [
       {"NUM_ITEM": "1", "COD_ITEM": "1", "QTD": "10", "UNID": "UN", "VL_ITEM": "229.00", "CST_ICMS": "000",
        "CFOP": "5102", "VL_BC_ICMS": "229.00", "ALIQ_ICMS": "7", "VL_ICMS": "16.03"},
       {"NUM_ITEM": "2", "COD_ITEM": "2", "QTD": "3.750", "UNID": "KG", "VL_ITEM": "25.50", "CST_ICMS": "000",
        "CFOP": "5102", "VL_BC_ICMS": "25.50", "ALIQ_ICMS": "7", "VL_ICMS": "1.79"}
     ],
     "totais": [{"CST_ICMS": "000", "CFOP": "5102", "ALIQ_ICMS": "7", "VL_OPR": "254.50", "VL_BC_ICMS": "254.50",
                 "VL_ICMS": "17.82"}]},
    {"IND_OPER": "1", "COD_MOD": "65", "COD_SIT": "02", "SER": "1", "NUM_DOC": "5001",
     "CHV_NFE": "35240111222333000181650010000050011000050010"}
  ],
  "apuracao": {"VL_TOT_DEBITOS": "17.82", "VL_SLD_APURADO": "17.82", "VL_ICMS_RECOLHER": "17.82"},
  "inventario": {"DT_INV": "2023-12-31", "VL_INV": "1340.00", "MOT_INV": "01",
                 "itens": [{"COD_ITEM": "1", "UNID": "UN", "QTD": "40", "VL_UNIT": "22.90", "VL_ITEM": "916.00"},
                           {"COD_ITEM": "2", "UNID": "KG", "QTD": "53", "VL_UNIT": "8", "VL_ITEM": "424.00"}]},
  "indicadores": {"IND_EXP": "N"}
})";

int uso() {
    err() << "Uso: ortaga_efd --amostra SAIDA.txt\n"
             "     ortaga_efd ENTRADA.json SAIDA.txt\n";
    return 1;
}

// Documents written per portion of block C: the registers of a portion are freed once written.

// How the text is read: its list of documents one at a time, the whole text, or the compact text that
// QJsonDocument wrote of an input the light reader refused.
enum class Modo { EmLotes, Inteiro, DoQt };

// Fills and writes the file. With a list of documents the list is read and written a portion at a time;
// the result is the same file as filling everything first.
int gera(QByteArrayView bytes, const QString& saida, const json::Entrada* entrada,
         Modo modo = Modo::EmLotes) {
    TOrtaSPEDFiscal efd;
    int avisos = 0;
    // Each document is filled by the threads that read it, into a C100 of its own that then joins block C
    // (its place there gives back a spare C100 for the next one).
    std::unique_ptr<TRegistroC100> vagas[json::Preparo::kVagas];
    json::Preparo documentos;
    documentos.prepara = [&](std::size_t vaga, const Valor& documento) {
        std::unique_ptr<TRegistroC100>& r = vagas[vaga];
        if (r)
            *r = TRegistroC100();
        else
            r = std::make_unique<TRegistroC100>();
        preencheC100(r.get(), documento);
    };
    documentos.entrega = [&](std::size_t vaga, const Valor&, qsizetype) {
        efd.Bloco_C()->RegistroC001New()->RegistroC100.Acrescenta(vagas[vaga]);
    };
    documentos.ajudantes = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
    const std::optional<int> codigo = json::geraEmLotesPreparando(
        efd, bytes, saida, entrada, modo == Modo::DoQt, err(), avisos,
        [&](const Valor& raiz) {
            preenche(efd, raiz);
            // Without movement the documents are not read at all.
            return !raiz.value(QLatin1String("sem_movimento")).toBool();
        },
        documentos, [&](const QByteArray& compacto) { return gera(compacto, saida, nullptr, Modo::DoQt); });
    if (codigo)
        return *codigo;
    json::relataGerado(efd.NomeArquivo(), avisos);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2)
        return uso();

    if (args[0] == QLatin1String("--amostra"))
        return gera(QByteArrayView(kAmostra), args[1], nullptr);
    QFile f(args[0]);
    if (!f.open(QIODevice::ReadOnly)) {
        err() << "Erro: não foi possível ler \"" << args[0] << "\": " << f.errorString() << "\n";
        return 2;
    }
    if (const auto recusa = json::tamanhoRecusado(args[0], f.size())) {
        err() << "Erro: " << *recusa << "\n";
        return 2;
    }
    const json::Entrada entrada(f);
    return gera(entrada.bytes(), args[1], &entrada);
}
