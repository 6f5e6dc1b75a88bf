-- Created by every session when it opens: the scratch list is a temporary table, private to
-- its session as a global temporary table is on the production host.
CREATE TEMP TABLE "DUVRA.CLAUSULA_IN" (
    CHAVE NUMBER(10) NOT NULL,
    CARACTER VARCHAR2(4000),
    NUMERO NUMBER
);
CREATE INDEX temp."DUVRA.CLAUSULA_IN_CHAVE" ON "DUVRA.CLAUSULA_IN" (CHAVE);
