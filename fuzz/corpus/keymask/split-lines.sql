/* c */ pragma main.'hexkey'
= "x'00ff'"