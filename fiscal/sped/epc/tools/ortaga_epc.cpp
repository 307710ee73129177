// Writes an EFD Contribuições file of a month without movement or of a sample month with purchase and sale
// documents, for support staff and tests:
//   ortaga_epc --vazio AAAA-MM SAIDA.txt
//   ortaga_epc --amostra SAIDA.txt
#include "OrtaSpedPisCofins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

using ortaga::Currency;

using namespace ortaga::fiscal::sped::epc;

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

Currency valor(const char* texto) {
    return *Currency::parse(QLatin1String(texto));
}

// The layout version in force at the start of the period (the published table of layout versions).
TOrtaVersaoLeiauteSPEDContribuicoes versaoDe(const QDate& inicio) {
    struct Vigencia {
        QDate desde;
        TOrtaVersaoLeiauteSPEDContribuicoes versao;
    };
    static const Vigencia tabela[] = {
        {QDate(2020, 1, 1), vlVersao320}, // 006
        {QDate(2019, 1, 1), vlVersao310}, // 005
        {QDate(2018, 6, 1), vlVersao202}, // 004
        {QDate(2012, 7, 1), vlVersao201}, // 003
    };
    for (const Vigencia& v : tabela)
        if (inicio >= v.desde)
            return v.versao;
    return vlVersao200;
}

void periodo(TOrtaSPEDPisCofins& epc, int ano, int mes) {
    const QDate inicio(ano, mes, 1);
    epc.SetDT_INI(inicio);
    epc.SetDT_FIN(QDate(ano, mes, inicio.daysInMonth()));
}

// The sample shop: a grocery in São Paulo.
void empresa(TOrtaSPEDPisCofins& epc) {
    TRegistro0000* r = epc.Bloco_0()->Registro0000New();
    r->COD_VER = versaoDe(epc.DT_INI());
    r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    r->CNPJ = QStringLiteral("11222333000181");
    r->UF = QStringLiteral("SP");
    r->COD_MUN = 3550308;
    r->IND_ATIV = indAtivComercio;
}

void mesSemMovimento(TOrtaSPEDPisCofins& epc) {
    empresa(epc);
    epc.Bloco_0()->Registro0001New()->SetIND_MOV(imSemDados);
    epc.Bloco_C()->RegistroC001New()->SetIND_MOV(imSemDados);
}

TRegistroC170* item(TBloco_C* c, const char* num, const char* codigo, const char* descricao, const char* qtd,
                    const char* unid, const char* vlItem, const char* cfop, TOrtaCstPis cst) {
    TRegistroC170* i = c->RegistroC170New();
    i->NUM_ITEM = QLatin1String(num);
    i->COD_ITEM = QLatin1String(codigo);
    i->DESCR_COMPL = QString::fromUtf8(descricao);
    i->QTD = NumeroExato(qtd);
    i->UNID = QLatin1String(unid);
    i->VL_ITEM = valor(vlItem);
    i->IND_MOV = mfNao;
    i->CST_ICMS = sticmsTributadaIntegralmente;
    i->CFOP = QLatin1String(cfop);
    i->VL_BC_ICMS = i->VL_ITEM;
    i->ALIQ_ICMS = valor("18");
    i->IND_APUR = iaVazio;
    i->CST_IPI = stipiVazio;
    i->CST_PIS = cst;
    i->CST_COFINS = static_cast<TOrtaCstCofins>(cst);
    i->VL_BC_PIS = NumeroExato(vlItem);
    i->ALIQ_PIS_PERC = NumeroExato("1.65");
    i->VL_BC_COFINS = NumeroExato(vlItem);
    i->ALIQ_COFINS_PERC = NumeroExato("7.6");
    i->COD_CTA = QStringLiteral("01");
    return i;
}

TRegistroC100* documento(TBloco_C* c, TOrtaIndTipoOper oper, TOrtaEmitente emitente, const char* part,
                         const char* mod, TOrtaCodSit sit, const char* num, const char* chave,
                         const QDate& data) {
    TRegistroC100* d = c->RegistroC100New();
    d->IND_OPER = oper;
    d->IND_EMIT = emitente;
    d->COD_PART = QLatin1String(part);
    d->COD_MOD = QLatin1String(mod);
    d->COD_SIT = sit;
    d->SER = QStringLiteral("1");
    d->NUM_DOC = QLatin1String(num);
    d->CHV_NFE = QLatin1String(chave);
    d->DT_DOC = data;
    d->DT_E_S = data;
    d->IND_PGTO = tpSemPagamento;
    d->IND_FRT = tfSemCobrancaFrete;
    return d;
}

void mesDeAmostra(TOrtaSPEDPisCofins& epc) {
    periodo(epc, 2024, 1);
    empresa(epc);
    TBloco_0* b = epc.Bloco_0();
    TRegistro0100* cont = b->Registro0100New();
    cont->NOME = QStringLiteral("Contabilidade Exata");
    cont->CPF = QStringLiteral("52998224725");
    cont->CRC = QStringLiteral("1SP123456");
    cont->CEP = QStringLiteral("01001000");
    cont->ENDERECO = QStringLiteral("Rua Direita");
    cont->NUM = QStringLiteral("10");
    cont->BAIRRO = QStringLiteral("Sé");
    cont->FONE = QStringLiteral("1133334444");
    cont->EMAIL = QStringLiteral("contato@exata.com.br");
    cont->COD_MUN = 3550308;
    TRegistro0110* regime = b->Registro0110New();
    regime->COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    regime->IND_APRO_CRED = indMetodoApropriacaoDireta;
    TRegistro0140* est = b->Registro0140New();
    est->COD_EST = QStringLiteral("1");
    est->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    est->CNPJ = QStringLiteral("11222333000181");
    est->UF = QStringLiteral("SP");
    est->IE = QStringLiteral("110042490114");
    est->COD_MUN = 3550308;
    TRegistro0150* forn = b->Registro0150New();
    forn->COD_PART = QStringLiteral("1");
    forn->NOME = QStringLiteral("Distribuidora Paulista Ltda");
    forn->COD_PAIS = QStringLiteral("1058");
    forn->CNPJ = QStringLiteral("11444777000161");
    forn->IE = QStringLiteral("110042490114");
    forn->COD_MUN = 3550308;
    forn->ENDERECO = QStringLiteral("Av. do Estado");
    forn->NUM = QStringLiteral("500");
    forn->BAIRRO = QStringLiteral("Cambuci");
    TRegistro0150* cli = b->Registro0150New();
    cli->COD_PART = QStringLiteral("2");
    cli->NOME = QStringLiteral("Restaurante Boa Mesa Ltda");
    cli->COD_PAIS = QStringLiteral("1058");
    cli->CNPJ = QStringLiteral("11444777000242");
    cli->COD_MUN = 3550308;
    cli->ENDERECO = QStringLiteral("Rua Augusta");
    cli->NUM = QStringLiteral("1200");
    cli->BAIRRO = QStringLiteral("Consolação");
    for (auto [unid, descr] : {std::pair{"UN", "Unidade"}, std::pair{"KG", "Quilograma"}}) {
        TRegistro0190* u = b->Registro0190New();
        u->UNID = QLatin1String(unid);
        u->DESCR = QLatin1String(descr);
    }
    TRegistro0200* arroz = b->Registro0200New();
    arroz->COD_ITEM = QStringLiteral("1");
    arroz->DESCR_ITEM = QStringLiteral("Arroz tipo 1 5kg");
    arroz->COD_BARRA = QStringLiteral("7896006711117");
    arroz->UNID_INV = QStringLiteral("UN");
    arroz->COD_NCM = QStringLiteral("10063021");
    TRegistro0200* feijao = b->Registro0200New();
    feijao->COD_ITEM = QStringLiteral("2");
    feijao->DESCR_ITEM = QStringLiteral("Feijão carioca a granel");
    feijao->UNID_INV = QStringLiteral("KG");
    feijao->COD_NCM = QStringLiteral("07133399");
    TRegistro0500* conta = b->Registro0500New();
    conta->DT_ALT = epc.DT_INI();
    conta->NIVEL = QStringLiteral("0");
    conta->COD_CTA = QStringLiteral("01");
    conta->NOME_CTA = QStringLiteral("Mercadinho São Jorge Ltda");
    conta->COD_CTA_REF = QStringLiteral("0");
    conta->CNPJ_EST = QStringLiteral("11222333000181");

    TBloco_C* c = epc.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    TRegistroC010* estab = c->RegistroC010New();
    estab->CNPJ = QStringLiteral("11222333000181");
    estab->IND_ESCRI = IndEscriIndividualizado;

    // A purchase for resale, with credit.
    TRegistroC100* compra = documento(c, tpEntradaAquisicao, edTerceiros, "1", "55", sdfRegular, "00004512",
                                      "35240111444777000161550010000045121000045128", QDate(2024, 1, 3));
    compra->VL_DOC = compra->VL_MERC = compra->VL_BC_ICMS = valor("1145.00");
    compra->VL_ICMS = valor("206.10");
    compra->VL_PIS = valor("18.89");
    compra->VL_COFINS = valor("87.02");
    TRegistroC170* i1 =
        item(c, "1", "1", "Arroz tipo 1 5kg", "50", "UN", "1145.00", "1102", stpisOperCredExcRecTribMercInt);
    i1->VL_ICMS = valor("206.10");
    i1->VL_PIS = NumeroExato("18.89");
    i1->VL_COFINS = NumeroExato("87.02");

    // A sale to a restaurant, rice by the bag and beans by weight.
    TRegistroC100* venda = documento(c, tpSaidaPrestacao, edEmissaoPropria, "2", "55", sdfRegular, "00001001",
                                     "35240111222333000181550010000010011000010010", QDate(2024, 1, 15));
    venda->VL_DOC = venda->VL_MERC = venda->VL_BC_ICMS = valor("254.50");
    venda->VL_ICMS = valor("45.81");
    venda->VL_PIS = valor("4.20");
    venda->VL_COFINS = valor("19.34");
    TRegistroC170* v1 =
        item(c, "1", "1", "Arroz tipo 1 5kg", "10", "UN", "229.00", "5102", stpisValorAliquotaNormal);
    v1->VL_ICMS = valor("41.22");
    v1->VL_PIS = NumeroExato("3.78");
    v1->VL_COFINS = NumeroExato("17.40");
    TRegistroC170* v2 =
        item(c, "2", "2", "Feijão carioca a granel", "3.75", "KG", "25.50", "5102", stpisValorAliquotaNormal);
    v2->VL_ICMS = valor("4.59");
    v2->VL_PIS = NumeroExato("0.42");
    v2->VL_COFINS = NumeroExato("1.94");

    // A consumer sale at the counter and one cancelled the same day.
    TRegistroC100* nfce = documento(c, tpSaidaPrestacao, edEmissaoPropria, "", "65", sdfRegular, "00005001",
                                    "35240111222333000181650010000050011000050010", QDate(2024, 1, 20));
    nfce->VL_DOC = nfce->VL_MERC = valor("22.90");
    nfce->VL_PIS = valor("0.38");
    nfce->VL_COFINS = valor("1.74");
    TRegistroC100* cancelada =
        documento(c, tpSaidaPrestacao, edEmissaoPropria, "", "65", sdfCancelado, "00005002",
                  "35240111222333000181650010000050021000050025", QDate(2024, 1, 20));
    cancelada->VL_DOC = valor("45.80");
}

int uso(int codigo) {
    QTextStream out(codigo == 0 ? stdout : stderr);
    out << "Uso: ortaga_epc --vazio AAAA-MM SAIDA.txt   arquivo de um mês sem movimento\n"
           "     ortaga_epc --amostra SAIDA.txt         arquivo de um mês de exemplo (janeiro de 2024),\n"
           "                                            com compra, vendas e uma nota cancelada\n"
           "     ortaga_epc --ajuda                     esta ajuda\n"
           "Grava a EFD Contribuições em SAIDA.txt (uma pasta que não existe é um erro).\n"
           "Saída: 0 gerado, 2 argumentos inválidos, 3 falha ao gerar o arquivo.\n";
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == QLatin1String("--ajuda") || args[0] == QLatin1String("-h")))
        return uso(0);

    TOrtaSPEDPisCofins epc;
    QString saida;
    if (args.size() == 3 && args[0] == QLatin1String("--vazio")) {
        static const QRegularExpression mesAno(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const auto m = mesAno.match(args[1]);
        const int ano = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int mes = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (ano < 2011 || mes < 1 || mes > 12) {
            err() << "Erro: mês \"" << args[1]
                  << "\" inválido: use AAAA-MM, de 2011 em diante (por exemplo 2024-03).\n";
            return 2;
        }
        periodo(epc, ano, mes);
        mesSemMovimento(epc);
        saida = args[2];
    } else if (args.size() == 2 && args[0] == QLatin1String("--amostra")) {
        mesDeAmostra(epc);
        saida = args[1];
    } else {
        return uso(2);
    }

    epc.SetArquivo(saida);
    if (!saida.contains(u'/'))
        epc.SetPath(QDir::currentPath());
    int avisos = 0;
    epc.SetOnError([&](const QString& m) {
        err() << "Aviso: " << m << "\n";
        ++avisos;
    });
    try {
        epc.SaveFileTXT();
    } catch (const ortaga::Erro& e) {
        err() << "Erro: " << e.mensagem() << "\n";
        return 3;
    }
    QFile gerado(epc.NomeArquivo());
    int linhas = 0;
    if (gerado.open(QIODevice::ReadOnly))
        linhas = static_cast<int>(gerado.readAll().count("\r\n"));
    QTextStream(stdout) << "Arquivo gerado: " << epc.NomeArquivo() << " (" << linhas << " linhas, " << avisos
                        << " avisos)\n";
    return 0;
}
