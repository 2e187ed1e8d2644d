<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>Pagrex</name>
    <message id="shared">
        <source>Shared</source>
        <translation>Condiviso</translation>
    </message>
</context>
</TS>
