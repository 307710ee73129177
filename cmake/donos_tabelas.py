#!/usr/bin/env python3
"""Each table is read and written by the folder whose schema creates it.

Maps every table to the folder whose schema/*.sql creates it, then looks through the SQL text (string
literals) of every folder's program code (tests, test support and benchmarks excluded) for a table of another
domain folder. Prints each offence and exits 1; exits 0 when every folder keeps to its own tables.

The tables of the layers under the domains (db, datamodule, core: settings, the company, users, cities ...)
are the program's own and every folder above may read them. A folder that needs another domain's data calls
that domain's service instead. The few reads allowed across domains are listed in EXCECOES with their reason;
PENDENTES lists the reads still to be moved to their domain (shown, not failed, so that no new one appears;
one that is gone must leave the list).

A table named through a placeholder ("SELECT FIRST 1 1 FROM %1" with `.arg(...)`) counts as named: the
literal passed for it, or, when the argument is a name taken from a list the code walks, every table that
heads a row of the file's constant lists.

A read of a table owned by a folder of a higher layer (the floors of cmake/OrtagaLayers.cmake) fails even
when EXCECOES or PENDENTES list it: only SUBIDAS, the known ones still to move, lets one pass, and it may
only shrink.

    donos_tabelas.py [SOURCE_DIR]
"""
import os
import pathlib
import re
import sys

# Folders whose tables every folder above them may read, bottom-up.
BASE = ("db", "datamodule", "core")

# (file, table): why that file may name another domain's table. Only reports that a screen prints over
# several domains' rows at once, and the maintenance of the whole database (the registers' archive, the
# legacy upgrade).
EXCECOES = {
    ("nfe_docs/RelatoriosNFe.cpp", "VENDAS_MASTER"): "the sales history lists sales and NF-e in one order",
    ("nfe_docs/RelatoriosNFe.cpp", "PESSOA"): "customer's name on each line of the sales history",
    ("nfe_docs/RelatoriosNFe.cpp", "VENDEDORES"): "seller's name on each line of the sales history",
    ("nfe_docs/ListaNFe.cpp", "PESSOA"): "customer's document and name on each line of the NF-e list, searched and "
    "sorted with them",
    ("nfe_docs/RelatoriosNFe.cpp", "CAIXA"): "cash received for each NF-e of the sales history",
    ("nfe_docs/RelatoriosNFe.cpp", "CRECEBER"): "receivables of each NF-e of the sales history",
    ("admin/AtualizacaoLegada.cpp", "GRUPO"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "UNIDADE"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "MARCA"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "PLANO"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "PAISES"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "PESSOA"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "MOTIVO_DESONERACAO"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "CRECEBER"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "PRODUTO"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "CBR_CONFIG"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "VENDAS_PARAMETROS"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "VENDAS_TERMINAIS"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "EMPRESA"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "CONFIG"): "the legacy upgrade brings every table of an old database to the program's layout",
    ("admin/AtualizacaoLegada.cpp", "PRODUTO_SERIAL"): "the legacy upgrade drops the old layout of the serial numbers",
    ("admin/AtualizacaoLegada.cpp", "PRODUTO_GRADE"): "the legacy upgrade drops the old foreign keys of the grid",
    ("admin/AtualizacaoLegada.cpp", "PRODUTO_COMPOSICAO"): "the legacy upgrade drops the old foreign keys of the kits",
    ("admin/ExportacaoCadastros.cpp", "GRUPO"): "the registers' archive carries and replaces every product register table",
    ("admin/ExportacaoCadastros.cpp", "MARCA"): "the registers' archive carries and replaces every product register table",
    ("admin/ExportacaoCadastros.cpp", "FORMA_PAGAMENTO"): "the registers' archive carries and replaces every product register table",
    ("admin/ExportacaoCadastros.cpp", "UNIDADE"): "the registers' archive carries and replaces every product register table",
    ("admin/ExportacaoCadastros.cpp", "PRODUTO"): "the registers' archive carries and replaces every product register table",
    ("admin/ExportacaoCadastros.cpp", "PRODUTO_COMPOSICAO"): "the registers' archive carries and replaces every product register table",
    ("admin/ExportacaoCadastros.cpp", "PRODUTO_GRADE"): "the registers' archive carries and replaces every product register table",
    ("taxfiles/InventarioCst.cpp", "NFE_MASTER"): "the CST/CSOSN inventory sums NFC-e, NF-e and purchases",
    ("taxfiles/InventarioCst.cpp", "NFE_DETALHE"): "the CST/CSOSN inventory sums NFC-e, NF-e and purchases",
    ("taxfiles/InventarioCst.cpp", "NFCE_MASTER"): "the CST/CSOSN inventory sums NFC-e, NF-e and purchases",
    ("taxfiles/InventarioCst.cpp", "NFCE_DETALHE"): "the CST/CSOSN inventory sums NFC-e, NF-e and purchases",
    ("taxfiles/InventarioCst.cpp", "COMPRA"): "the CST/CSOSN inventory sums NFC-e, NF-e and purchases",
    ("taxfiles/InventarioCst.cpp", "COMPRA_ITENS"): "the CST/CSOSN inventory sums NFC-e, NF-e and purchases",
    ("taxfiles/InventarioCst.cpp", "PRODUTO"): "a purchase item's current CSOSN in the CST/CSOSN inventory",
    ("taxfiles/InventarioCst.cpp", "CFOP"): "the direction of an NF-e item's CFOP in the CST/CSOSN inventory",
    ("taxfiles/SaldosDocumentos.cpp", "COMPRA"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "COMPRA_ITENS"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "VENDAS_MASTER"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "VENDAS_DETALHE"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "VENDAS_COMPOSICAO"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "NFE_MASTER"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "NFE_DETALHE"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "NFCE_MASTER"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "NFCE_DETALHE"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "PRODUTO"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "ACERTA_ESTOQUE"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "CFOP"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "OS_MASTER"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("taxfiles/SaldosDocumentos.cpp", "OS_DETALHE"): "the stock recompute sums every product's purchases, service orders, sales, NF-e, NFC-e and adjustments at once",
    ("pos/RelatoriosVendas.cpp", "PRODUTO"): "product's description on each item of the sales history",
    ("pos/PedidosVenda.cpp", "PESSOA"): "customer's name on each line of the back-office sales list, searched and sorted",
    ("pos/PedidosVenda.cpp", "VENDEDORES"): "seller's name on each line of the back-office sales list, searched and sorted",
    ("pos/PedidosVenda.cpp", "PRODUTO"): "product's description on each item of the back-office sales list",
    ("pos/CurvaABC.cpp", "PRODUTO"): "product's description on each line of the ABC curve of the sales",
    ("pos/RelatoriosGerenciais.cpp", "PRODUTO"): "product's description, reference, group and cost price on "
    "each line of the rankings, commissions and product sales histories, and their choice lists",
    ("pos/RelatoriosGerenciais.cpp", "GRUPO"): "product group on each line of the product sales histories and "
    "their choice list",
    ("pos/RelatoriosGerenciais.cpp", "PESSOA"): "customer's name on each line of the product sales histories",
    ("pos/RelatoriosGerenciais.cpp", "VENDEDORES"): "seller's name and commission rate on each commission and "
    "sales history line",
    ("pos/MovimentoVendas.cpp", "PRODUTO"): "product's name and cost prices on each line of the sales movement",
    ("pos/MovimentoVendas.cpp", "FORMA_PAGAMENTO"): "payment method's name and card fee in the sales movement",
    ("finance/BalancoFinanceiro.cpp", "PESSOA"): "customer's or supplier's trade name on each title of the "
    "financial balance",
    ("nfe_docs/RelatoriosVendasFiscais.cpp", "VENDEDORES"): "seller's name and commission rate on each NF-e "
    "commission line",
    ("nfe_docs/RelatoriosVendasFiscais.cpp", "PRODUTO"): "product's description, NCM and single-phase flag on "
    "each NF-e and NFC-e line of the commission and single-phase reports",
    ("nfe_docs/RelatoriosVendasFiscais.cpp", "NFCE_MASTER"): "the single-phase products report adds NFC-e and "
    "NF-e items of the same product",
    ("nfe_docs/RelatoriosVendasFiscais.cpp", "NFCE_DETALHE"): "the single-phase products report adds NFC-e and "
    "NF-e items of the same product",
    ("pos/Delivery.cpp", "PESSOA"): "the delivery orders find their customer by phone and list the customer's name and address in their queues",
    ("pos/Delivery.cpp", "VENDEDORES"): "seller's name on each line of the delivery queues",
    ("pos/Delivery.cpp", "PRODUTO"): "product's description on each item of a queued delivery order",
    ("pos/Comandas.cpp", "PESSOA"): "customer's name, address and phone on the delivery ticket",
    ("pos/Comandas.cpp", "PRODUTO"): "product's description and bar/kitchen kind on each line of the restaurant and delivery tickets",
    ("pos_fiscal/TelasFiscaisPDV.cpp", "PESSOA"): "customer's name on each line of the NFC-e reprint list",
    ("pos_fiscal/DocumentosNFCe.cpp", "PESSOA"): "customer's name and contacts on each line of the NFC-e document list",
    ("pos_fiscal/DocumentosNFCe.cpp", "CONTAS"): "cash register's name on each line of the NFC-e document list",
    ("pos_fiscal/DocumentosNFCe.cpp", "VENDEDORES"): "seller's name on each line of the NFC-e document list",
    ("pos_fiscal/DocumentosNFCe.cpp", "VENDAS_MASTER"): "the sale's delivery flag on each line of the NFC-e document list",
    ("pos_fiscal/PAFNFCe.cpp", "PRODUTO"): "the PAF-NFC-e register file lists every product and its stock with their row digests",
    ("pos_fiscal/DocumentosCFe.cpp", "PESSOA"): "customer's name and e-mail on each line of the CF-e document list",
    ("pos_fiscal/DocumentosCFe.cpp", "CONTAS"): "cash register's name on each line of the CF-e document list",
    ("pos_fiscal/DocumentosCFe.cpp", "VENDEDORES"): "seller's name on each line of the CF-e document list",
    ("pos/RelatoriosVendas.cpp", "FORMA_PAGAMENTO"): "payment method's name in the sales history",
    ("pos/RelatoriosCaixaPDV.cpp", "FORMA_PAGAMENTO"): "payment method's name on each line of the sales by payment method",
    ("pos/RelatoriosCaixaPDV.cpp", "CONTAS"): "register's name on each line of the registers' day and the sales by payment method",
    ("purchases/RelatoriosCompras.cpp", "PESSOA"): "supplier's name in the purchase history",
    ("purchases/ConjuntoCompras.cpp", "PESSOA"): "supplier's name and CNPJ on each line of the purchase "
    "report's list",
    ("purchases/NomesCompra.cpp", "PESSOA"): "the back-fill of the names copied into the purchases takes the "
    "supplier's name as the register holds it",
    ("purchases/NomesCompra.cpp", "PRODUTO"): "the back-fill of the names copied into the purchase items takes "
    "the product's description as the register holds it",
    ("quotes/NomesOrcamento.cpp", "PESSOA"): "the back-fill of the names copied into the quotes takes the "
    "customer's name as the register holds it",
    ("quotes/NomesOrcamento.cpp", "PRODUTO"): "the back-fill of the names copied into the quote items takes "
    "the product's description as the register holds it",
    ("service_orders/NomesOS.cpp", "PESSOA"): "the back-fill of the names copied into the service orders "
    "takes the customer's name as the register holds it",
    ("service_orders/NomesOS.cpp", "PRODUTO"): "the back-fill of the names copied into the service order items "
    "takes the product's description as the register holds it",
    ("nfe_docs/NomesNFe.cpp", "PESSOA"): "the back-fill of the names copied into the NF-e takes the customer's "
    "name as the register holds it",
    ("nfe_docs/NomesNFe.cpp", "PRODUTO"): "the back-fill of the names copied into the NF-e items takes the "
    "product's description as the register holds it",
    ("purchases/RelatoriosCompras.cpp", "PRODUTO"): "product's description in the purchase history",
    ("purchases/ListaCompras.cpp", "PESSOA"): "supplier's name and CNPJ on each line of the purchase list, searched and "
    "sorted with them",
    ("purchases/DevolucoesCompra.cpp", "PESSOA"): "supplier's name on each line of the purchase-return list, searched "
    "and sorted with it",
    ("purchases/DevolucoesVenda.cpp", "PESSOA"): "customer's name on each line of the sales-return list, searched "
    "and sorted with it",
    ("purchases/DevolucoesVenda.cpp", "VENDEDORES"): "seller's name on each line of the sales-return list, searched "
    "and sorted with it",
    ("purchases/DevolucoesVenda.cpp", "PRODUTO"): "product's description and unit on each row of a sales return",
    ("finance/Titulos.cpp", "PESSOA"): "customer's or supplier's name on each title of the receivable and payable "
    "lists, searched, sorted and printed with them; the customer on the settlement receipts",
    ("finance/Cobranca.cpp", "PESSOA"): "payer's name, document, address and e-mail on each bank slip and "
    "remittance title",
    ("finance/RelatoriosTitulos.cpp", "PESSOA"): "customer's or supplier's name on each title of the receivables "
    "and payables reports and their choice lists",
    ("finance/Titulos.cpp", "VENDEDORES"): "seller's name on each receivable of the list and its printout",
    ("quotes/Orcamentos.cpp", "VENDEDORES"): "seller's name on each line of the quote list and on its receipt",
    ("quotes/Orcamentos.cpp", "TRANSPORTADORA"): "carrier's name on each line of the quote list",
    ("admin/SincronizacaoWeb.cpp", "PESSOA"): "the web sales app's exchange: the web database's own tables carry these names, and it sends the local customers, products and sellers and brings people back",
    ("admin/SincronizacaoWeb.cpp", "PRODUTO"): "the web sales app's exchange: the web database's own tables carry these names, and it sends the local customers, products and sellers and brings people back",
    ("admin/SincronizacaoWeb.cpp", "VENDEDORES"): "the web sales app's exchange: the web database's own tables carry these names, and it sends the local customers, products and sellers and brings people back",
    ("admin/SincronizacaoWeb.cpp", "ORCAMENTO"): "the web sales app's exchange: the web database's own tables carry these names, and it sends the local customers, products and sellers and brings people back",
    ("admin/SincronizacaoWeb.cpp", "ORCAMENTO_ITEM"): "the web sales app's exchange: the web database's own tables carry these names, and it sends the local customers, products and sellers and brings people back",
    ("taxfiles/GeraSped.cpp", "NFCE_MASTER"): "the tax-file windows count the period's homologation documents their files leave out",
    ("taxfiles/GeraSped.cpp", "NFE_MASTER"): "the tax-file windows count the period's homologation documents their files leave out",
    ("taxfiles/Sintegra.cpp", "COMPRA"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "COMPRA_ITENS"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "NFE_MASTER"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "NFE_DETALHE"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "NFCE_MASTER"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "NFCE_DETALHE"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "PESSOA"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "PRODUTO"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/Sintegra.cpp", "CFOP"): "the Sintegra file reports a period's purchases, NF-e, NFC-e, their parties and products",
    ("taxfiles/HistoricoProdutos.cpp", "ACERTA_ESTOQUE"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "COMPRA"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "COMPRA_ITENS"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "NFE_DETALHE"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "NFE_MASTER"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "OS_DETALHE"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "OS_MASTER"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "PRODUTO"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "VENDAS_COMPOSICAO"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "VENDAS_DETALHE"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/HistoricoProdutos.cpp", "VENDAS_MASTER"): "the product history lists every product's purchases, sales, service orders, NF-e and adjustments at once",
    ("taxfiles/VendasCfop.cpp", "NFCE_DETALHE"): "the sales by CFOP, CST and CSOSN add NFC-e and NF-e amounts of the same code",
    ("taxfiles/VendasCfop.cpp", "NFCE_MASTER"): "the sales by CFOP, CST and CSOSN add NFC-e and NF-e amounts of the same code",
    ("taxfiles/VendasCfop.cpp", "NFE_DETALHE"): "the sales by CFOP, CST and CSOSN add NFC-e and NF-e amounts of the same code",
    ("taxfiles/VendasCfop.cpp", "NFE_MASTER"): "the sales by CFOP, CST and CSOSN add NFC-e and NF-e amounts of the same code",
    ("taxfiles/EstoqueFiscal.cpp", "ACERTA_ESTOQUE"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "CFOP"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "COMPRA"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "COMPRA_ITENS"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "CSOSN"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "CST_ICMS"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "NFCE_DETALHE"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "NFCE_MASTER"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "NFE_DETALHE"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "NFE_MASTER"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/EstoqueFiscal.cpp", "PRODUTO"): "the inventory book and the fiscal stock report sum fiscal purchases, NFC-e, NF-e and fiscal adjustments by product and tax situation",
    ("taxfiles/DadosSped.cpp", "COMPRA"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "COMPRA_ITENS"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "NFE_MASTER"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "NFE_DETALHE"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "NFCE_MASTER"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "NFCE_DETALHE"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "PESSOA"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "PRODUTO"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "UNIDADE"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/DadosSped.cpp", "CFOP"): "the EFD staging copies a month's purchases, NF-e, NFC-e, their parties, units, products and the opening stock",
    ("taxfiles/GeraSped.cpp", "CONTADOR"): "the accountant's identification in register 0100 of both EFD files",
}

# (file, table): reads still to be moved to the table's domain (the sale's closing and cash register in
# pos/, the fiscal receipt of a sale in pos_fiscal/, the stock movements of purchases and NF-e, the names
# filled in by TDados::AjustaCamposNovos, the shared datasets of the data module).
PENDENTES = {
    # The settings save creates the company's empty EFD profile row: to go through the tax files' service.
    ("admin/ConfigSistema.cpp", "SPED_CONFIG"),
    ("catalog/ConjuntosProdutos.cpp", "PESSOA"),
    # A person who is a product's last supplier is not deleted: to be asked of the catalogue.
    ("parties/Pessoas.cpp", "PRODUTO"),
    ("finance/DadosFinanceiro.cpp", "PESSOA"),
    ("finance/DadosFinanceiro.cpp", "VENDEDORES"),
    ("pos/Caixas.cpp", "CONTAS"),
    ("pos/Caixas.cpp", "CRRECEBIMENTO"),
    ("pos/Caixas.cpp", "FORMA_PAGAMENTO"),
    ("pos/Caixas.cpp", "PLANO"),
    ("pos/ConfiguracaoPDV.cpp", "VENDEDORES"),
    ("pos/DadosVendas.cpp", "CONTAS"),
    ("pos/DadosVendas.cpp", "FORMA_PAGAMENTO"),
    ("pos/DadosVendas.cpp", "PESSOA"),
    ("pos/DadosVendas.cpp", "PRODUTO"),
    ("pos/DadosVendas.cpp", "VENDEDORES"),
    ("pos/FechaVenda.cpp", "CONTAS"),
    ("pos/FechaVenda.cpp", "CRECEBER"),
    ("pos/FechaVenda.cpp", "FORMA_PAGAMENTO"),
    ("pos/FechaVenda.cpp", "PESSOA"),
    ("pos/FechaVenda.cpp", "PESSOA_CONTA"),
    ("pos/FechaVenda.cpp", "TABELA_PRECO"),
    ("pos/FechaVenda.cpp", "VENDEDORES"),
    ("pos/ItensVenda.cpp", "PRODUTO"),
    ("pos/ItensVenda.cpp", "PRODUTO_COMPOSICAO"),
    ("pos/ItensVenda.cpp", "PRODUTO_GRADE"),
    ("pos/ItensVenda.cpp", "PRODUTO_SERIAL"),
    ("pos/ItensVenda.cpp", "UNIDADE"),
    ("pos/LancamentoPDV.cpp", "FORMA_PAGAMENTO"),
    ("pos/LancamentoPDV.cpp", "IBPT"),
    ("pos/LancamentoPDV.cpp", "PRODUTO"),
    ("pos/Recibos.cpp", "CONTAS"),
    ("pos/Recibos.cpp", "CRECEBER"),
    ("pos/Recibos.cpp", "FORMA_PAGAMENTO"),
    ("pos/Recibos.cpp", "PESSOA"),
    ("pos/Recibos.cpp", "PRODUTO"),
    ("pos/Recibos.cpp", "VENDEDORES"),
    ("pos/ResumoCaixa.cpp", "CAIXA"),
    ("pos/ResumoCaixa.cpp", "CONTAS"),
    ("pos/ResumoCaixa.cpp", "CRECEBER"),
    ("pos/ResumoCaixa.cpp", "CRRECEBIMENTO"),
    ("pos/ResumoCaixa.cpp", "FORMA_PAGAMENTO"),
    ("pos/ResumoCaixa.cpp", "PESSOA"),
    ("pos/ResumoCaixa.cpp", "PRODUTO"),
    ("pos/Vendas.cpp", "CRECEBER"),
    ("pos/Vendas.cpp", "PESSOA"),
    ("pos/Vendas.cpp", "PRODUTO"),
    ("pos/Vendas.cpp", "PRODUTO_COMPOSICAO"),
    ("pos/Vendas.cpp", "PRODUTO_SERIAL"),
    ("pos/Vendas.cpp", "VENDEDORES"),
    ("pos_fiscal/NFCeRecibo.cpp", "FORMA_PAGAMENTO"),
    ("pos_fiscal/NFCeRecibo.cpp", "IBPT"),
    ("pos_fiscal/NFCeRecibo.cpp", "PESSOA"),
    ("pos_fiscal/NFCeRecibo.cpp", "PRODUTO"),
    ("pos_fiscal/NFCeRecibo.cpp", "VENDAS_FPG"),
    ("pos_fiscal/NFCeRecibo.cpp", "VENDAS_MASTER"),
    ("pos_fiscal/ReciboFiscal.cpp", "IBPT"),
    ("pos_fiscal/ReciboFiscal.cpp", "PRODUTO"),
    ("pos_fiscal/ReciboFiscal.cpp", "PRODUTO_COMPOSICAO"),
    ("pos_fiscal/ReciboFiscal.cpp", "UNIDADE"),
    ("pos_fiscal/ReciboFiscal.cpp", "VENDAS_DETALHE"),
    ("pos_fiscal/ReciboFiscal.cpp", "VENDAS_MASTER"),
}

# (file, table): the reads of a table owned by a folder of a higher layer (cmake/OrtagaLayers.cmake) still
# to be moved to the owning domain, behind an interface the lower folder declares and the owner implements.
# Neither EXCECOES nor PENDENTES allows such a read; none is left, and none may be added.
SUBIDAS = set()

PALAVRAS = r"(?:from|join|into|update|table|merge\s+into)"

# Tables whose rows only their owner writes (the money: cash book, receivables, accounts and registers, the
# customers' ledger): another folder posts through the owner's functions. A write from elsewhere fails even
# when PENDENTES lists the file's reads of the table; only EXCECOES (the whole database's maintenance) lets
# one pass.
SO_DONO_GRAVA = {"CAIXA", "CRECEBER", "CONTAS", "PESSOA_CONTA"}
ESCRITA = r"(?:insert\s+into|update|delete\s+from|merge\s+into)"


def arquivos(raiz):
    """Every file of the source tree, build folders and the repository's own excluded."""
    for pasta, subpastas, nomes in os.walk(raiz):
        subpastas[:] = sorted(d for d in subpastas if not d.startswith((".", "build")))
        for nome in sorted(nomes):
            yield pathlib.Path(pasta) / nome


def pasta_de(raiz, caminho):
    """The library folder of a file: the deepest folder above it holding a CMakeLists.txt."""
    p = caminho.parent
    while p != raiz and not (p / "CMakeLists.txt").exists():
        p = p.parent
    return p.relative_to(raiz).as_posix()


def tabelas(raiz):
    donos = {}
    for sql in arquivos(raiz):
        if sql.suffix != ".sql" or sql.parent.name != "schema":
            continue
        pasta = sql.parent.parent.relative_to(raiz).as_posix()
        texto = re.sub(r"--[^\n]*", "", sql.read_text(encoding="utf-8"))
        for m in re.finditer(r"create\s+table\s+\"?(\w+)\"?", texto, re.I):
            donos.setdefault(m.group(1).upper(), pasta)
    return donos


def camadas(raiz):
    """The layers of cmake/OrtagaLayers.cmake, bottom-up, as (name, folder patterns); [] without that file."""
    arquivo = raiz / "cmake" / "OrtagaLayers.cmake"
    if not arquivo.exists():
        return []
    texto = re.sub(r"#[^\n]*", "", arquivo.read_text(encoding="utf-8"))
    bloco = re.search(r"set\(\s*ORTAGA_LAYERS\s(.*?)\)", texto, re.S)
    r = []
    for m in re.finditer(r'"([\w-]+)=([^"]*)"', bloco.group(1) if bloco else ""):
        r.append((m.group(1), [p.strip() for p in m.group(2).split(",") if p.strip()]))
    return r


def camada_de(lista, pasta):
    """Index (0 = bottom) and name of the layer of a folder, as the build's check finds it; (-1, "") for none."""
    for i, (nome, padroes) in enumerate(lista):
        for p in padroes:
            if p.endswith("/*") and pasta.startswith(p[:-1]) and pasta != p[:-2]:
                return i, nome
            if p.startswith("*/") and pasta.endswith(p[1:]):
                return i, nome
            if pasta == p:
                return i, nome
    return -1, ""


LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"', re.S)
# A string literal alone as an argument, bare or in Qt's literal wrappers.
ARG_LITERAL = re.compile(r'^(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|'
                         r'QString::fromUtf8|QString)\s*\(\s*)?(?:u8|u|U|L)?"(\w+)"\s*\)?(?:_s|_L1)?$')
MARCADOR = re.compile(PALAVRAS + r"\s+\"?%(\d+)", re.I)
MARCADOR_ESCRITA = re.compile(ESCRITA + r"\s+\"?%(\d+)", re.I)
# A literal passed first to a call (`g("VENDAS_MASTER")`, `g(QStringLiteral("CAIXA"))`): a table name a
# helper may put in its own "%1".
# The state change every document shares (core/TransicaoSituacao.h) writes the table named by its second
# argument.
TRANSICAO = re.compile(r'\bexecutarTransicao\s*\(\s*[^,()]+,\s*(?:(?:QStringLiteral|QLatin1String|QString)\s*\(\s*)?'
                       r'"(\w+)"')
ARG_CHAMADA = re.compile(r'\b\w+\s*\(\s*(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString)\s*\(\s*)?'
                         r'(?:u8|u|U|L)?"(\w+)"')


def _argumentos(texto, i):
    """The arguments of the `.arg(...)` calls chained at `i` (after a literal and the wrapper's closing
    parentheses), in order, each as its source text."""
    args = []
    while True:
        m = re.compile(r"[\s)]*\.\s*arg\s*\(").match(texto, i)
        if not m:
            return args
        j, nivel, inicio = m.end(), 1, m.end()
        while j < len(texto) and nivel:
            c = texto[j]
            if c == '"':
                fim = LITERAL.match(texto, j)
                j = fim.end() if fim else j + 1
                continue
            if c in "([{":
                nivel += 1
            elif c in ")]}":
                nivel -= 1
            if (c == "," and nivel == 1) or nivel == 0:
                args.append(texto[inicio:j].strip())
                inicio = j + 1
            j += 1
        i = j


def sql_com_argumentos(texto):
    """The string literals of a C++ file, adjacent ones joined (a statement split over lines), each with the
    arguments of the `.arg` calls applied to it."""
    texto = re.sub(r"//[^\n]*", "", texto)
    pedacos, fim, atual = [], None, []
    for m in LITERAL.finditer(texto):
        if fim is not None and texto[fim : m.start()].strip() not in ("",):
            pedacos.append(("".join(atual), _argumentos(texto, fim)))
            atual = []
        atual.append(m.group(2) if m.group(2) is not None else m.group(3))
        fim = m.end()
    if atual:
        pedacos.append(("".join(atual), _argumentos(texto, fim)))
    return pedacos


def sql_de(texto):
    """The string literals of a C++ file, adjacent ones joined (a statement split over lines)."""
    return [sql for sql, _ in sql_com_argumentos(texto)]


# The start of a constant list: an array's initializer, a std::array's, or a braced list a range-for walks.
INICIO_LISTA = re.compile(r"\w+\s*(?:\[[^\]]*\]\s*)+=\s*\{|std::array\s*<[^;{]*>\s*\w+\s*=?\s*\{|"
                          r"for\s*\([^;{)]*:\s*\{")


def listas_literais(texto):
    """The literals heading the rows of the file's constant lists: each literal of a flat list, the first of
    each row of a list of rows ({"TABELA", "COLUNA", ...})."""
    texto = re.sub(r"//[^\n]*", "", texto)
    r = set()
    for m in INICIO_LISTA.finditer(texto):
        j, nivel, primeiro = m.end(), 1, False
        while j < len(texto) and nivel:
            c = texto[j]
            if c == '"':
                lit = LITERAL.match(texto, j)
                if lit:
                    if nivel == 1 or primeiro:
                        r.add(lit.group(3) if lit.group(3) is not None else lit.group(2))
                    primeiro = False
                    j = lit.end()
                    continue
            elif c == "{":
                nivel += 1
                primeiro = nivel == 2
            elif c == "}":
                nivel -= 1
            elif c == "," and nivel == 2:
                primeiro = False
            j += 1
    return r


def tabelas_preenchidas(sql, args, lista_literal, marcador=MARCADOR):
    """Tables named through a `%n` after a table keyword: the literal passed for it, or, for any other
    argument (a name taken from a list the code walks), every table heading a row of the file's constant
    lists (`lista_literal`)."""
    numeros = sorted({int(n) for n in re.findall(r"%(\d+)", sql)})
    r = set()
    for m in marcador.finditer(sql):
        n = int(m.group(1))
        pos = numeros.index(n)
        arg = args[pos] if pos < len(args) else ""
        lit = ARG_LITERAL.match(arg)
        if lit:
            r.add(lit.group(1).upper())
        else:
            r |= lista_literal
    return r


def verificar(raiz, excecoes, pendentes, subidas=frozenset()):
    """The report lines and the exit code for the tree at `raiz`. A read of a table owned by a folder of a
    higher layer (cmake/OrtagaLayers.cmake) fails unless `subidas` lists it: neither an exception nor a
    pending entry allows it."""
    donos = tabelas(raiz)
    andares = camadas(raiz)
    nomes = re.compile(PALAVRAS + r"\s+\"?(\w+)", re.I)
    escritas = re.compile(ESCRITA + r"\s+\"?(\w+)", re.I)
    faltas, acima, gravacoes = set(), set(), set()
    for arquivo in arquivos(raiz):
        rel = arquivo.relative_to(raiz)
        if arquivo.suffix not in (".cpp", ".h") or rel.parts[0] == "testsupport":
            continue
        if {"tests", "testing", "bench"} & set(rel.parts):
            continue
        pasta = pasta_de(raiz, arquivo)
        codigo = arquivo.read_text(encoding="utf-8", errors="replace")
        pedacos = sql_com_argumentos(codigo)
        sem_comentarios = re.sub(r"//[^\n]*", "", codigo)
        lista_literal = {t for t in listas_literais(codigo) if t in donos}
        # A money table's name handed to a helper of the file counts as written where the helper writes a "%n".
        passadas = {m.group(1).upper() for m in ARG_CHAMADA.finditer(sem_comentarios)} & SO_DONO_GRAVA
        for tabela in {m.group(1).upper() for m in TRANSICAO.finditer(sem_comentarios)} & SO_DONO_GRAVA:
            dono = donos.get(tabela)
            if dono and dono != pasta and (rel.as_posix(), tabela) not in excecoes:
                gravacoes.add((rel.as_posix(), pasta, tabela, dono))
        for sql, args in pedacos:
            lidas = {m.group(1).upper() for m in nomes.finditer(sql)}
            lidas |= tabelas_preenchidas(sql, args, lista_literal)
            gravadas = {m.group(1).upper() for m in escritas.finditer(sql)}
            gravadas |= tabelas_preenchidas(sql, args, lista_literal | passadas, MARCADOR_ESCRITA)
            for tabela in gravadas & SO_DONO_GRAVA:
                dono = donos.get(tabela)
                if dono and dono != pasta and (rel.as_posix(), tabela) not in excecoes:
                    gravacoes.add((rel.as_posix(), pasta, tabela, dono))
            for tabela in lidas:
                dono = donos.get(tabela)
                if not dono or dono == pasta:
                    continue
                ip, cp = camada_de(andares, pasta)
                idono, cdono = camada_de(andares, dono)
                if ip >= 0 and idono > ip:
                    acima.add((rel.as_posix(), pasta, cp, tabela, dono, cdono))
                    continue
                if (rel.as_posix(), tabela) in excecoes:
                    continue
                if dono in BASE and (pasta not in BASE or BASE.index(pasta) > BASE.index(dono)):
                    continue
                faltas.add((rel.as_posix(), pasta, tabela, dono))
    linhas, novas = [], 0
    for rel, pasta, tabela, dono in sorted(faltas):
        if (rel, tabela) in pendentes:
            linhas.append(f"{rel}: {pasta} usa a tabela {tabela}, de {dono} (a mover)")
        else:
            linhas.append(f"{rel}: {pasta} usa a tabela {tabela}, de {dono}")
            novas += 1
    for rel, pasta, cp, tabela, dono, cdono in sorted(acima):
        texto = f"{rel}: {pasta} (camada {cp}) usa a tabela {tabela}, de {dono} (camada {cdono}, acima)"
        if (rel, tabela) in subidas:
            linhas.append(texto + " (a mover)")
        else:
            linhas.append(texto)
            novas += 1
    for rel, pasta, tabela, dono in sorted(gravacoes):
        linhas.append(f"{rel}: {pasta} grava a tabela {tabela}, de {dono}: lance pelas funções de {dono}")
        novas += 1
    for rel, tabela in sorted(set(pendentes) - {(f[0], f[2]) for f in faltas}):
        linhas.append(f"{rel}: já não usa {tabela}: tire-a de PENDENTES")
        novas += 1
    for rel, tabela in sorted(set(subidas) - {(f[0], f[3]) for f in acima}):
        linhas.append(f"{rel}: já não lê {tabela} de uma camada acima: tire-a de SUBIDAS")
        novas += 1
    return linhas, 1 if novas else 0


def main():
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    linhas, codigo = verificar(raiz, EXCECOES, PENDENTES, SUBIDAS)
    print("\n".join(linhas))
    if codigo:
        print("Cada tabela é lida e gravada pela pasta cujo schema a cria: chame o serviço dessa pasta "
              "(cmake/donos_tabelas.py).")
    return codigo


if __name__ == "__main__":
    sys.exit(main())
